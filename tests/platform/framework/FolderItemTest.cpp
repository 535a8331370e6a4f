#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "BinaryStream.h"
#include "FileError.h"
#include "FolderItem.h"
#include "RuntimeException.h"
#include "ScriptedServices.h"
#include "TextInputStream.h"
#include "TextOutputStream.h"

namespace {
class FolderItemTest : public ::testing::Test {
protected:
  std::string PathOf(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
  std::shared_ptr<FolderItem> Item(const std::string& name) const { return GetFolderItem(PathOf(name)); }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    QFile file(QString::fromStdString(PathOf(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

  std::string ReadFile(const std::string& name) const {
    QFile file(QString::fromStdString(PathOf(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
  }

  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

  QTemporaryDir dir_;
};

// Makes the writes of the process beyond maxBytes fail (EFBIG) while it lives.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t maxBytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = maxBytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousSignal_);
  }

private:
  rlimit saved_{};
  void (*previousSignal_)(int) = nullptr;
};
}  // namespace

TEST_F(FolderItemTest, NamesItsPathParentAndChildren) {
  WriteFile("picture.jpg", "x");
  auto folder = GetFolderItem(dir_.path().toStdString() + "/./");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->Directory());
  EXPECT_EQ(folder->AbsolutePath(), dir_.path().toStdString() + "/");

  auto file = folder->Child("picture.jpg");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Exists());
  EXPECT_EQ(file->AbsolutePath(), PathOf("picture.jpg"));
  EXPECT_EQ(file->Name(), "picture.jpg");
  EXPECT_EQ(file->DisplayName(), "picture.jpg");
  EXPECT_EQ(Deref(file->Parent()).AbsolutePath(), folder->AbsolutePath());
  EXPECT_EQ(GetFolderItem("/")->Parent(), nullptr);
  EXPECT_EQ(GetFolderItem("relative/path"), nullptr);
  EXPECT_EQ(GetFolderItem(""), nullptr);

  for (const char* bad : {"", ".", "..", "a/b"}) {
    EXPECT_EQ(folder->Child(bad), nullptr) << bad;
    EXPECT_EQ(folder->LastErrorCode(), FileError::InvalidName) << bad;
  }
}

TEST_F(FolderItemTest, ReportsTheFrameworkErrorCodes) {
  WriteFile("present", "x");
  auto missingFile = Item("missing");
  auto inMissingFolder = Item("nowhere/file");
  auto present = Item("present");

  EXPECT_EQ(present->LastErrorCode(), FileError::None);
  EXPECT_EQ(missingFile->LastErrorCode(), FileError::NotFound);
  EXPECT_EQ(inMissingFolder->LastErrorCode(), FileError::DestinationMissing);

  struct Case {
    const char* what;
    std::function<bool()> operation;
    std::shared_ptr<FolderItem> item;
    int32_t code;
  };
  const Case cases[] = {
      {"open a missing file", [&] { return missingFile->OpenAsBinaryFile() != nullptr; }, missingFile, FileError::NotFound},
      {"open a missing text file", [&] { return missingFile->OpenAsTextFile() != nullptr; }, missingFile, FileError::NotFound},
      {"create in a missing folder", [&] { return inMissingFolder->CreateBinaryFile() != nullptr; }, inMissingFolder,
       FileError::DestinationMissing},
      {"delete a missing file", [&] { return missingFile->Delete(); }, missingFile, FileError::NotFound},
      {"make a folder that exists", [&] { return present->CreateAsFolder(); }, present, FileError::InvalidName},
      {"launch a missing file", [&] { return missingFile->Launch(); }, missingFile, FileError::NotFound},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.operation()) << c.what;
    EXPECT_EQ(c.item->LastErrorCode(), c.code) << c.what;
  }
  EXPECT_TRUE(Script().Calls().empty());  // nothing was launched
}

TEST_F(FolderItemTest, CreatesAndDeletesFolders) {
  auto folder = Item("Tesselwick");
  EXPECT_TRUE(folder->CreateAsFolder());
  EXPECT_EQ(folder->LastErrorCode(), FileError::None);
  EXPECT_TRUE(folder->Directory());
  EXPECT_EQ(folder->AbsolutePath(), PathOf("Tesselwick/"));

  WriteFile("Tesselwick/prefs", "x");
  EXPECT_FALSE(folder->Delete());  // not empty
  EXPECT_LT(folder->LastErrorCode(), 0);
  EXPECT_TRUE(Deref(folder->Child("prefs")).Delete());
  EXPECT_TRUE(folder->Delete());
  EXPECT_FALSE(folder->Exists());
}

TEST_F(FolderItemTest, ReportsAccessDeniedInAReadOnlyFolder) {
  // Folder permissions do not bind the super-user, but the kernel's own /sys folder refuses
  // new files to everyone.
  const bool superUser = geteuid() == 0;
  if (!superUser) {
    ASSERT_TRUE(Item("locked")->CreateAsFolder());
    QFile::setPermissions(QString::fromStdString(PathOf("locked")), QFile::ReadOwner | QFile::ExeOwner);
  }
  auto file = superUser ? GetFolderItem("/sys/kernel/doc.qorv") : Item("locked/doc.qorv");
  EXPECT_EQ(Deref(file).CreateBinaryFile(), nullptr);
  EXPECT_EQ(file->LastErrorCode(), FileError::AccessDenied);
  if (!superUser)
    QFile::setPermissions(QString::fromStdString(PathOf("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(FolderItemTest, ReplacesAFileOnlyWhenItsStreamIsClosed) {
  WriteFile("doc.qorv", "old contents");
  auto item = Item("doc.qorv");

  auto abandoned = Deref(item).CreateBinaryFile();
  ASSERT_TRUE(abandoned);
  abandoned->WriteLong(10);
  abandoned.reset();
  EXPECT_EQ(ReadFile("doc.qorv"), "old contents");
  EXPECT_EQ(Entries(), QStringList{"doc.qorv"});  // no temporary file left behind

  auto abandonedText = Deref(item).CreateTextFile();
  abandonedText->WriteLine("PrefsVersion");
  abandonedText.reset();
  EXPECT_EQ(ReadFile("doc.qorv"), "old contents");

  auto stream = Deref(item).CreateBinaryFile();
  stream->WriteLong(10);
  stream->Close();
  EXPECT_EQ(ReadFile("doc.qorv"), std::string("\x0A\0\0\0", 4));
  EXPECT_EQ(Entries(), QStringList{"doc.qorv"});
}

TEST_F(FolderItemTest, AFailedWriteLeavesTheOldFileAndTellsWhy) {
  const std::string old(64, 'o');
  const std::string big(100000, 'n');
  struct Case {
    const char* what;
    std::function<void(FolderItem&)> write;  // creates, writes and closes
  };
  const Case cases[] = {
      {"binary", [&](FolderItem& f) { auto s = f.CreateBinaryFile(); s->Write(big); s->Close(); }},
      {"text", [&](FolderItem& f) { auto s = f.CreateTextFile(); s->WriteLine(big); s->Close(); }},
  };
  for (const Case& c : cases) {
    WriteFile("doc", old);
    auto item = Item("doc");
    int32_t raised = 0;
    {
      FileSizeLimit limit(16);
      try {
        c.write(*item);
      } catch (const IOException& e) {
        raised = e.ErrorNumber;
      }
    }
    EXPECT_NE(raised, 0) << c.what;
    EXPECT_EQ(item->LastErrorCode(), raised) << c.what;
    EXPECT_TRUE(ReadFile("doc") == old) << c.what;
    EXPECT_EQ(Entries(), QStringList{"doc"}) << c.what;
  }
}

TEST_F(FolderItemTest, WritesAndReadsTextLines) {
  auto item = Item("prefs.txt");
  auto out = Deref(item).CreateTextFile();
  out->WriteLine("PrefsVersion");
  out->Write("3");
  out->WriteLine("");
  out->Close();
  EXPECT_EQ(ReadFile("prefs.txt"), "PrefsVersion\n3\n");

  auto in = Deref(item).OpenAsTextFile();
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadLine(), "PrefsVersion");
  EXPECT_EQ(in->ReadAll(), "3\n");
  EXPECT_TRUE(in->EndOfFile());
}

TEST_F(FolderItemTest, ReadsLinesEndingInCrLfOrCrLf) {
  WriteFile("mixed.txt", "one\rtwo\nthree\r\n\r\nlast");
  auto in = Deref(Item("mixed.txt")).OpenAsTextFile();
  ASSERT_TRUE(in);
  std::vector<std::string> lines;
  while (!in->EndOfFile()) lines.push_back(in->ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  EXPECT_THROW(in->ReadLine(), IOException);
}

TEST_F(FolderItemTest, ReadsAFileThroughABinaryStream) {
  WriteFile("head.pdf", "%PDF-1.4");
  auto stream = Deref(Item("head.pdf")).OpenAsBinaryFile();
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Read(10), "%PDF-1.4");
  EXPECT_EQ(stream->Length(), 8);
  EXPECT_THROW(stream->ReadLong(), IOException);
}

TEST_F(FolderItemTest, LaunchesThroughTheSystemServices) {
  WriteFile("help.pdf", "x");
  auto item = Item("help.pdf");
  EXPECT_TRUE(item->Launch());
  Script().LaunchSucceeds = false;
  EXPECT_FALSE(item->Launch());
  EXPECT_NE(item->LastErrorCode(), FileError::None);
  ASSERT_EQ(Script().CallsOf("Launch").size(), 2u);
  EXPECT_EQ(Script().CallsOf("Launch")[0].Text, PathOf("help.pdf"));
}
