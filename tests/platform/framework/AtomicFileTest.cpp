// What a written file may replace: a regular file, or the regular file at the end of a chain of
// links, never a pipe, a socket or a device, whether it stands there when the writing starts or
// is put there while it goes on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "AtomicFile.h"
#include "BinaryStream.h"
#include "FileError.h"
#include "FolderFixture.h"
#include "FolderItem.h"
#include "RuntimeException.h"
#include "SpecialFile.h"
#include "TextOutputStream.h"

namespace {
class AtomicFileTest : public FolderFixture {
protected:
  void Link(const std::string& target, const std::string& name) const {
    ASSERT_EQ(symlink(target.c_str(), PathOf(name).c_str()), 0) << name;
  }

  bool IsLink(const std::string& name) const { return std::filesystem::is_symlink(PathOf(name)); }

  // Temporary files left behind, among others.
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  }
};

// The ways a file is written: a document, the preferences, and the atomic file itself.
struct Writer {
  const char* what;
  // Writes "new" into the file at path; the framework's error code, 0 on success.
  std::function<int32_t(const std::string& path)> write;
};

// Creates a stream on the item at path, writes "new" and closes it: the item's error code.
template <typename Create>
int32_t WriteStream(const std::string& path, Create create) {
  auto item = GetFolderItem(path);
  try {
    auto stream = create(*item);
    if (!stream) return item->LastErrorCode();
    stream->Write("new");
    stream->Close();
  } catch (const IOException&) {
  }
  return item->LastErrorCode();
}

const Writer kWriters[] = {
    {"binary stream", [](const std::string& path) { return WriteStream(path, [](FolderItem& f) { return f.CreateBinaryFile(); }); }},
    {"text stream", [](const std::string& path) { return WriteStream(path, [](FolderItem& f) { return f.CreateTextFile(); }); }},
    {"atomic file",
     [](const std::string& path) {
       AtomicFile file(path);
       if (file.Open() && file.Write("new")) file.Commit();
       return file.ErrorCode();
     }},
};
}  // namespace

TEST_F(AtomicFileTest, APipeASocketOrADeviceIsLeftAsItIsAndTheWriteRefused) {
  using Kind = SpecialFile::Kind;
  for (const Kind kind : {Kind::Pipe, Kind::Socket, Kind::Device}) {
    for (const bool throughALink : {false, true}) {
      for (const Writer& writer : kWriters) {
        SCOPED_TRACE(testing::Message() << SpecialFile::Name(kind) << (throughALink ? " through a link" : "") << ", "
                                        << writer.what);
        const SpecialFile special(kind, PathOf("special"));
        if (!special.Made()) {
          std::cout << "skipped: " << SpecialFile::Name(kind) << " needs the super-user" << std::endl;
          continue;
        }
        if (throughALink) Link("special", "doc.qorv");
        const std::string target = PathOf(throughALink ? "doc.qorv" : "special");

        EXPECT_EQ(writer.write(target), FileError::InvalidName);
        EXPECT_TRUE(special.Intact());
        EXPECT_EQ(special.BytesReceived(), 0u);
        if (throughALink) { EXPECT_TRUE(IsLink("doc.qorv")); }
        EXPECT_EQ(Entries().size(), throughALink ? 2 : 1) << Entries().join(" ").toStdString();
        unlink(PathOf("doc.qorv").c_str());
      }
    }
  }
}

// A link is written through: the file at the end of its chain is replaced, or made, and every
// link stays a link.
TEST_F(AtomicFileTest, ALinkIsWrittenThroughAndStaysALink) {
  struct Case {
    const char* what;
    std::function<void()> arrange;  // makes doc.qorv
    const char* written;            // where "new" is then found, "" when the write is refused
    std::vector<const char*> links;
  };
  const Case cases[] = {
      {"a link to a file", [&] { WriteFile("file", "old"); Link("file", "doc.qorv"); }, "file", {"doc.qorv"}},
      {"a chain of links",
       [&] { WriteFile("file", "old"); Link("file", "middle"); Link(PathOf("middle"), "doc.qorv"); }, "file",
       {"doc.qorv", "middle"}},
      {"a link to a missing file", [&] { Link("file", "doc.qorv"); }, "file", {"doc.qorv"}},
      {"a link into another folder",
       [&] { QDir(dir_.path()).mkdir("other"); WriteFile("other/file", "old"); Link("other/../other/file", "doc.qorv"); },
       "other/file", {"doc.qorv"}},
      {"a loop of links", [&] { Link("doc.qorv", "loop"); Link("loop", "doc.qorv"); }, "", {"doc.qorv", "loop"}},
  };
  for (const Case& c : cases) {
    for (const Writer& writer : kWriters) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << writer.what);
      c.arrange();
      const QStringList before = Entries();
      const int32_t code = writer.write(PathOf("doc.qorv"));
      if (*c.written) {
        EXPECT_EQ(code, FileError::None);
        EXPECT_EQ(ReadFile(c.written), "new");
      } else {
        EXPECT_EQ(code, -ELOOP);
      }
      for (const char* link : c.links) EXPECT_TRUE(IsLink(link)) << link;
      QStringList after = Entries();
      if (*c.written && !before.contains(c.written)) after.removeOne(c.written);
      EXPECT_EQ(after, before);
      for (const QString& name : Entries()) std::filesystem::remove_all(PathOf(name.toStdString()));
    }
  }
}

// A pipe put in the file's place while it is written is not replaced when the writing ends.
TEST_F(AtomicFileTest, APipePutInTheFilesPlaceMeanwhileIsLeftAsItIs) {
  for (const bool throughALink : {false, true}) {
    SCOPED_TRACE(throughALink ? "through a link" : "the file itself");
    WriteFile("file", "old");
    if (throughALink) Link("file", "doc.qorv");
    auto item = GetFolderItem(PathOf(throughALink ? "doc.qorv" : "file"));
    auto stream = item->CreateBinaryFile();
    ASSERT_TRUE(stream);
    stream->Write("new");
    unlink(PathOf("file").c_str());
    const SpecialFile pipe(SpecialFile::Kind::Pipe, PathOf("file"));
    try {
      stream->Close();
      ADD_FAILURE() << "closed";
    } catch (const IOException& e) {
      EXPECT_EQ(e.ErrorNumber, FileError::InvalidName);
    }
    EXPECT_EQ(item->LastErrorCode(), FileError::InvalidName);
    EXPECT_TRUE(pipe.Intact());
    EXPECT_EQ(Entries().size(), throughALink ? 2 : 1) << Entries().join(" ").toStdString();
    unlink(PathOf("doc.qorv").c_str());
  }
}

// A file that must be new takes no name that is taken, whatever took it and whenever: a link is
// not followed.
TEST_F(AtomicFileTest, ANewFileReplacesNothing) {
  struct Case {
    const char* what;
    std::function<void()> before;  // before the writing starts
    std::function<void()> during;  // while it goes on
    bool written;
  };
  const Case cases[] = {
      {"a free name", [] {}, [] {}, true},
      {"a file", [&] { WriteFile("download", "old"); }, [] {}, false},
      {"a link to a missing file", [&] { Link("elsewhere", "download"); }, [] {}, false},
      {"a file made meanwhile", [] {}, [&] { WriteFile("download", "old"); }, false},
      {"a link made meanwhile", [] {}, [&] { Link("elsewhere", "download"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    AtomicFile file(PathOf("download"), AtomicFile::Replacing::Nothing);
    const bool opened = file.Open();
    c.during();
    const bool committed = opened && file.Write("new") && file.Commit();
    EXPECT_EQ(committed, c.written);
    if (c.written) {
      EXPECT_EQ(ReadFile("download"), "new");
      EXPECT_EQ(Entries(), QStringList{"download"});
    } else {
      EXPECT_EQ(file.ErrorCode(), FileError::InvalidName);
      EXPECT_EQ(file.SystemError(), EEXIST);
      EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("elsewhere"))));
      EXPECT_TRUE(IsLink("download") || ReadFile("download") == "old");
      EXPECT_EQ(Entries(), QStringList{"download"});
    }
    for (const QString& name : Entries()) std::filesystem::remove_all(PathOf(name.toStdString()));
  }
}
