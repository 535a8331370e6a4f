#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "BinaryStream.h"
#include "FileError.h"
#include "FileSizeLimit.h"
#include "FolderFixture.h"
#include "FolderItem.h"
#include "Patience.h"
#include "PeakMemory.h"
#include "PipeWriter.h"
#include "RuntimeException.h"
#include "ScriptedServices.h"
#include "StreamedFile.h"
#include "TextInputStream.h"
#include "TextOutputStream.h"

namespace {
class FolderItemTest : public FolderFixture {
protected:
  std::shared_ptr<FolderItem> Item(const std::string& name) const { return GetFolderItem(PathOf(name)); }

  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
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

// A full disk, a quota or an I/O error shows in the write itself or only when the last bytes
// reach the disk: either way the save fails and the old file stays.
TEST_F(FolderItemTest, AFailedWriteLeavesTheOldFileAndTellsWhy) {
  const std::string old(64, 'o');
  struct Case {
    const char* what;
    std::function<void(FolderItem&)> write;  // creates, writes and closes
  };
  std::vector<Case> cases;
  for (const size_t size : {size_t{1000}, size_t{100000}}) {
    const std::string bytes(size, 'n');
    cases.push_back({"binary", [bytes](FolderItem& f) { auto s = f.CreateBinaryFile(); s->Write(bytes); s->Close(); }});
    cases.push_back({"text", [bytes](FolderItem& f) { auto s = f.CreateTextFile(); s->WriteLine(bytes); s->Close(); }});
  }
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
    EXPECT_EQ(raised, -EFBIG) << c.what;
    EXPECT_EQ(item->LastErrorCode(), raised) << c.what;
    EXPECT_TRUE(ReadFile("doc") == old) << c.what;
    EXPECT_EQ(Entries(), QStringList{"doc"}) << c.what;
  }
}

// A writer killed before its file took the target's place leaves its temporary file; the next
// save of that target removes it, and nothing else: not another writer's that still runs, not
// files of other names.
TEST_F(FolderItemTest, TheNextSaveRemovesWhatAKilledSaveLeftBehind) {
  WriteFile("doc.qorv", "old");
  WriteFile(".doc.qorv.swp", "an editor's");
  WriteFile("doc.qorv.bak", "a backup");
  auto item = Item("doc.qorv");
  auto running = Deref(item).CreateBinaryFile();
  running->WriteLong(1);

  const pid_t writer = fork();
  ASSERT_NE(writer, -1);
  if (writer == 0) {
    auto killed = Deref(item).CreateBinaryFile();
    killed->Write(std::string(5000, 'k'));
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Entries().size(), 5u) << Entries().join(" ").toStdString();

  auto next = Deref(item).CreateBinaryFile();
  next->WriteLong(2);
  next->Close();
  EXPECT_EQ(ReadFile("doc.qorv"), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(Entries().size(), 4u) << Entries().join(" ").toStdString();  // the running writer's is still there
  running->Close();
  EXPECT_EQ(ReadFile("doc.qorv"), std::string("\x01\0\0\0", 4));
  QStringList expected{".doc.qorv.swp", "doc.qorv", "doc.qorv.bak"};
  EXPECT_EQ(Entries(), expected);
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

namespace {

// Points the system's temporary folder (TMPDIR) at another while the object lives.
class TemporaryFolderAt {
public:
  explicit TemporaryFolderAt(const std::string& path) : saved_(qgetenv("TMPDIR")), wasSet_(qEnvironmentVariableIsSet("TMPDIR")) {
    qputenv("TMPDIR", QByteArray::fromStdString(path));
  }
  ~TemporaryFolderAt() {
    if (wasSet_) qputenv("TMPDIR", saved_);
    else qunsetenv("TMPDIR");
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
  QByteArray saved_;
  bool wasSet_;
};

}  // namespace

// What comes through a pipe is copied as it comes into a file of the program's own in the
// temporary folder, which no folder lists, and read from there: its bytes take none of the
// program's memory, and no name is left behind.
TEST_F(FolderItemTest, APipesBytesAreKeptOutOfMemory) {
  constexpr int64_t kBytes = int64_t{200} << 20;
  // Copying them under the sanitizers may take a good part of a user's wait, and a busy machine
  // several times that: the reading waits for the writer's end, which comes whatever the speed.
  struct WaitForTheEnd {
    WaitForTheEnd() { StreamedFile::SetLongestWaitForTesting(Patience(std::chrono::seconds(30))); }
    ~WaitForTheEnd() { StreamedFile::SetLongestWaitForTesting({}); }
  } const waitForTheEnd;
  ASSERT_TRUE(QDir(dir_.path()).mkdir("temporary"));
  const TemporaryFolderAt temporary(PathOf("temporary"));
  const PipeWriter writer(PathOf("piped"), std::string(kBytes, 'B'));
  const PeakMemory peak;
  const std::shared_ptr<BinaryStream> stream = Deref(Item("piped")).OpenAsBinaryFile();
  ASSERT_TRUE(stream);
  EXPECT_LT(peak.RiseMB(), 16);
  EXPECT_EQ(stream->Length(), kBytes);
  EXPECT_TRUE(QDir(QString::fromStdString(PathOf("temporary"))).isEmpty());
  const std::string part(std::size_t{1} << 20, 'B');
  int64_t same = 0;
  for (int64_t at = 0; at < kBytes; at += static_cast<int64_t>(part.size())) same += stream->Read(static_cast<int32_t>(part.size())) == part ? 1 : 0;
  EXPECT_EQ(same, kBytes / static_cast<int64_t>(part.size()));
}

// A pipe whose bytes cannot be copied gives the read error with the system's number, not a
// message about the file itself (not found, access denied), and no bytes: the temporary folder
// missing, or the disk full (writes that fail past a size).
TEST_F(FolderItemTest, APipeWhoseCopyCannotBeWrittenCannotBeRead) {
  const struct {
    const char* what;
    const char* temporaryFolder;
    rlim_t largestFile;
    int32_t error;
  } cases[] = {
      {"the temporary folder missing", "missing", RLIM_INFINITY, -ENOENT},
      {"the disk full", "", rlim_t{1} << 20, -EFBIG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TemporaryFolderAt temporary(*c.temporaryFolder ? PathOf(c.temporaryFolder) : dir_.path().toStdString());
    const PipeWriter writer(PathOf("piped"), std::string(std::size_t{2} << 20, 'B'));
    const auto item = Item("piped");
    {
      const FileSizeLimit limit(c.largestFile);
      EXPECT_FALSE(item->OpenAsBinaryFile());
    }
    EXPECT_EQ(item->LastErrorCode(), c.error);
    EXPECT_EQ(item->PathToRead(), "");
    // The pipe, and no file beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"piped"});
  }
}
