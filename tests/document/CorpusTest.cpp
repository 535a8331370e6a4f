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
  static std::filesystem::path Folder() { return std::filesystem::path(__FILE__).parent_path() / "corpus"; }
};

TEST_F(ReaderCorpus, EveryFileReadsToAResultWithoutHarm) {
  ASSERT_TRUE(std::filesystem::is_directory(Folder()));
  // Without scripted answers the moved-picture question is answered No, as under the fuzzer.
  SystemServices::Install(nullptr);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ReadBytes(bytes);
    EXPECT_EQ(Annotate::stream, nullptr) << entry.path();
    ++files;
  }
  Script();
  EXPECT_GE(files, 12);
}

// Rebuilds the seeds: run with --gtest_also_run_disabled_tests --gtest_filter='*SeedCorpus*'.
TEST_F(ReaderCorpus, DISABLED_WritesTheSeedCorpus) {
  auto write = [](const std::string& name, const std::string& bytes) {
    std::ofstream(Folder() / name, std::ios::binary) << bytes;
  };
  const std::string picture = PicturetoBinaryStringZRK(MaskedPicture());
  for (int32_t version = 1; version <= 10; ++version) {
    HandBuiltDocument file;
    file.Long(version).Text(version % 2 ? "" : "/pictures/beach.png");
    if (version >= 10) file.Long(static_cast<int32_t>(picture.size())).Raw(picture);
    file.Font("Helvetica", 18, true).Long(1).Font("Times", 9, false).Style(version, "sample").Long(1).Style(version, "x");
    file.Long(2).Message(version, 0, 0, "one", true).Message(version, 1, -1, "two", false);
    file.Long(2).Layer(version, true, "First", {0, 1}).Layer(version, false, "", {1});
    write("version-" + std::to_string(version) + ".qorv", file.Bytes());
  }
  Annotate::Annoted = RichDocument();
  ASSERT_TRUE(DocumentFile::SaveMetafile(GetFolderItem(PathOf("rich.qorv"))).Succeeded());
  write("rich.qorv", Contents(GetFolderItem(PathOf("rich.qorv"))));
  write("too-new.qorv", HandBuiltDocument().Long(11).Text("").Bytes());
  write("negative-count.qorv", HandBuiltDocument().Long(3).Text("").Font("F", 1, false).Long(-1).Bytes());
}
