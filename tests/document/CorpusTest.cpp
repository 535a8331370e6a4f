/*
 * Reads each file of the corpus folder through the document reader and compares the outcome with a
 * table of expected results. The table and the folder must match exactly: a file without a row
 * fails the test, and so does a row without a file. A disabled test writes the same files, most of
 * them assembled field by field and one saved by the program's own writer. A change to the seeds
 * therefore needs the table and that test changed together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Annotate.h"
#include "DocumentFixture.h"
#include "HandBuiltDocument.h"
#include "PictureBytes.h"
#include "ScriptedServices.h"
#include "SystemServices.h"

// The fuzz target's corpus (fuzz/), read again on every test run: each file gives a result.
class ReaderCorpus : public DocumentFixture {
protected:
  // The path is a macro that the build has to define as a string.
  static std::filesystem::path Folder() { return PLUMARO_READER_CORPUS; }
};

namespace {
// What each seed reads to, and for a document read whole, what it holds.
struct Seed {
  const char* file;
  DocumentFile::Outcome outcome;
  // The two counts are compared only for a document read whole, so the other rows leave them at 0.
  size_t messages = 0;
  size_t layers = 0;
};

// Even versions before 10 name a picture file that is nowhere: the open is abandoned at the
// moved-picture question, answered No.
const Seed kSeeds[] = {
    {"version-1.qorv", DocumentFile::Outcome::Done, 2, 2},
    {"version-2.qorv", DocumentFile::Outcome::Abandoned},
    {"version-3.qorv", DocumentFile::Outcome::Done, 2, 2},
    {"version-4.qorv", DocumentFile::Outcome::Abandoned},
    {"version-5.qorv", DocumentFile::Outcome::Done, 2, 2},
    {"version-6.qorv", DocumentFile::Outcome::Abandoned},
    {"version-7.qorv", DocumentFile::Outcome::Done, 2, 2},
    {"version-8.qorv", DocumentFile::Outcome::Abandoned},
    {"version-9.qorv", DocumentFile::Outcome::Done, 2, 2},
    {"version-10.qorv", DocumentFile::Outcome::Done, 2, 2},
    {"rich.qorv", DocumentFile::Outcome::Done, 3, 3},
    {"too-new.qorv", DocumentFile::Outcome::TooNew},
    {"negative-count.qorv", DocumentFile::Outcome::Failed},
    {"fitted-size.qorv", DocumentFile::Outcome::Done, 2, 2},
    {"fitted-size-cut.qorv", DocumentFile::Outcome::Done, 2, 2},
    {"fitted-size-overlong.qorv", DocumentFile::Outcome::Done, 2, 2},
};

// Gives null for a name that has no row, which the caller must check before using the result.
const Seed* SeedNamed(const std::string& name) {
  for (const Seed& seed : kSeeds)
    if (name == seed.file) return &seed;
  return nullptr;
}
}  // namespace

TEST_F(ReaderCorpus, EveryFileReadsToItsResultWithoutHarm) {
  // Stops here if the folder is missing, since the directory iterator would throw.
  ASSERT_TRUE(std::filesystem::is_directory(Folder()));
  // Without scripted answers the moved-picture question is answered No, as under the fuzzer.
  SystemServices::Install(nullptr);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    const std::string name = entry.path().filename().string();
    // Adds the file's name to each failure reported in this round of the loop.
    SCOPED_TRACE(name);
    const Seed* seed = SeedNamed(name);
    ASSERT_NE(seed, nullptr) << "a file of the corpus without its expected result";
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Cleared before each read, so a document left by the previous file cannot pass for the result
    // of this one.
    Annotate::Annoted = nullptr;
    const DocumentFile::Result result = ReadBytes(bytes);
    EXPECT_EQ(result.outcome, seed->outcome) << result.Reason;
    // Whatever the outcome, the reader must have let go of its stream.
    EXPECT_EQ(Annotate::stream, nullptr);
    if (seed->outcome == DocumentFile::Outcome::Done) {
      ASSERT_NE(Annotate::Annoted, nullptr);
      EXPECT_EQ(Annotate::Annoted->Messages.size(), seed->messages);
      EXPECT_EQ(Annotate::Annoted->Layer.size(), seed->layers);
    } else {
      EXPECT_EQ(Annotate::Annoted, nullptr) << "a refused file committed a document";
    }
    ++files;
  }
  Script();
  // File names in a folder are unique and each one was found in the table, so equal numbers mean
  // that no seed is missing.
  EXPECT_EQ(files, std::size(kSeeds));
}

// Rebuilds the seeds: run with --gtest_also_run_disabled_tests --gtest_filter='*SeedCorpus*'.
TEST_F(ReaderCorpus, DISABLED_WritesTheSeedCorpus) {
  // The stream is a temporary, so the file is flushed and closed when the statement ends. This
  // lets a seed written earlier be read back further down.
  auto write = [](const std::string& name, const std::string& bytes) {
    std::ofstream(Folder() / name, std::ios::binary) << bytes;
  };
  const std::string picture = PicturetoBinaryStringZRK(MaskedPicture());
  for (int32_t version = 1; version <= 10; ++version) {
    HandBuiltDocument file;
    // Odd versions get an empty picture path and even ones a path that does not exist. Version 10
    // has such a path too, but also carries the picture itself after its byte length, so it reads
    // without a question.
    file.Long(version).Text(version % 2 ? "" : "/pictures/beach.png");
    if (version >= 10) file.Long(static_cast<int32_t>(picture.size())).Raw(picture);
    // The default font, a count of 1 and that extra font, then the same arrangement for the
    // styles.
    file.Font("Helvetica", 18, true).Long(1).Font("Times", 9, false).Style(version, "sample").Long(1).Style(version, "x");
    file.Long(2).Message(version, 0, 0, "one", true).Message(version, 1, -1, "two", false);
    // Annotation 1 is listed in both layers. Two messages and two layers are what the table
    // expects of the versions read whole.
    file.Long(2).Layer(version, true, "First", {0, 1}).Layer(version, false, "", {1});
    write("version-" + std::to_string(version) + ".qorv", file.Bytes());
  }
  Annotate::Annoted = RichDocument();
  ASSERT_TRUE(DocumentFile::SaveMetafile(GetFolderItem(PathOf("rich.qorv"))).Succeeded());
  write("rich.qorv", Contents(GetFolderItem(PathOf("rich.qorv"))));
  // 11 is one above the highest version written here.
  write("too-new.qorv", HandBuiltDocument().Long(11).Text("").Bytes());
  // The -1 stands where the loop above writes the number of extra fonts.
  write("negative-count.qorv", HandBuiltDocument().Long(3).Text("").Font("F", 1, false).Long(-1).Bytes());
  // The version-10 seed followed by the fitted size of its picture, whole, cut short, and
  // claiming more bytes than follow.
  std::ifstream in(Folder() / "version-10.qorv", std::ios::binary);
  const std::string version10{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The tag is followed by a length of 8, for two numbers of four bytes each. The cut seed
  // promises 8 bytes and gives 4, and the overlong one promises 2^30 and gives 8. The table
  // expects all three to read as whole documents, since the damage lies behind a complete one.
  write("fitted-size.qorv", HandBuiltDocument().Raw(version10).Raw("FITS").Long(8).Long(640).Long(480).Bytes());
  write("fitted-size-cut.qorv", HandBuiltDocument().Raw(version10).Raw("FITS").Long(8).Long(640).Bytes());
  write("fitted-size-overlong.qorv", HandBuiltDocument().Raw(version10).Raw("FITS").Long(1 << 30).Long(640).Long(480).Bytes());
}
