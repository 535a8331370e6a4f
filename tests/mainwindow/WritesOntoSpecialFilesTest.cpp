// Saving a document, exporting the picture and printing into a file, each onto a named pipe, a
// socket or a device (or a link to one): the file stays as it is, nothing is sent into it,
// nothing waits for it, and the user is told, as for any file that cannot be written.

#include <unistd.h>

#include <functional>

#include "Annotate.h"
#include "App.h"
#include "MainWindowFixture.h"
#include "Printing.h"
#include "PrinterWindowTest.h"
#include "SpecialFile.h"

using WritesOntoSpecialFiles = PrinterWindowTest;

// Runs three commands from a table against a pipe, a socket and a device, each named directly and
// through a symbolic link. Every entry queues the dialog answers its command will ask for, then
// calls it, and a second function gives the message expected. The document is first saved to an
// ordinary file and marked as changed, so a refused write that was taken for a success would show
// in the current file, the flag or the title.
TEST_F(WritesOntoSpecialFiles, AreRefusedAndTheFileLeftAsItIs) {
  LoadPicture(100, 100);
  const auto saved = File("Saved.qorv");
  Script().ExpectSaveDialog(saved->AbsolutePath());
  window.DoSaveAs();
  // Set after the save and before the title is read, so the checks at the end compare with the
  // state of a changed document.
  App::Instance().SomeThingHasChanged = true;
  const std::string title = window.Title();

  struct Command {
    const char* what;
    const char* name;
    std::function<void(const std::string& path)> run;
    std::function<std::string(const std::string& path)> told;
  };
  const Command commands[] = {
      {"Save As", "Trip.qorv",
       [&](const std::string& path) {
         Script().ExpectSaveDialog(path).ExpectMsgBox(MsgBoxAnswer::OK);
         window.DoSaveAs();
       },
       [](const std::string&) { return std::string("Write error. File: Trip.qorv"); }},
      {"Save picture as", "Pict.jpg",
       [&](const std::string& path) {
         Script().ExpectSaveDialog(path).ExpectMsgBox(MsgBoxAnswer::OK);
         window.DoSavePictureAs();
       },
       [](const std::string&) { return std::string("Write error. File: Pict.jpg"); }},
      {"Print into a file", "page.pdf",
       [&](const std::string& path) {
         Printing::PtrSp->SetOutputFile(path);
         Script().ExpectPrintDialogToPrint().ExpectMsgBox(MsgBoxAnswer::OK);
         Printing::DoPrintImage();
       },
       [](const std::string& path) { return "The printing could not start: " + path + "."; }},
  };
  using Kind = SpecialFile::Kind;
  for (const Command& command : commands) {
    for (const Kind kind : {Kind::Pipe, Kind::Socket, Kind::Device}) {
      for (const bool throughALink : {false, true}) {
        SCOPED_TRACE(testing::Message() << command.what << " onto " << SpecialFile::Name(kind)
                                        << (throughALink ? " through a link" : ""));
        const std::string target = File(command.name)->AbsolutePath();
        // The command is given target in both cases; only what lies there differs, the special
        // file itself or a link to it.
        const std::string special = throughALink ? File("special")->AbsolutePath() : target;
        const SpecialFile file(kind, special);
        if (!file.Made()) {
          std::cout << "skipped: " << SpecialFile::Name(kind) << " needs the super-user" << std::endl;
          continue;
        }
        if (throughALink) { ASSERT_EQ(symlink(special.c_str(), target.c_str()), 0); }
        // Emptied each round, so that the count of message boxes below is of this command alone.
        Script().Reset();

        command.run(target);

        const auto told = Script().CallsOf("MsgBox");
        EXPECT_EQ(told.size(), 1u);
        // A loop rather than the first element, as EXPECT_EQ goes on after a failure and the list
        // may be empty.
        for (const auto& box : told) {
          EXPECT_EQ(box.Text, command.told(target));
          EXPECT_EQ(box.Kind, MsgBoxKind::Stop);
        }
        EXPECT_TRUE(file.Intact());
        EXPECT_EQ(file.BytesReceived(), 0u);
        // A save that put a new file in the link's place would leave the special file intact, so
        // the link is checked as well.
        if (throughALink) { EXPECT_TRUE(File(command.name)->Alias()); }
        EXPECT_EQ(Annotate::CurrentMetaFileFolderItem->AbsolutePath(), saved->AbsolutePath());
        EXPECT_TRUE(App::Instance().SomeThingHasChanged);
        EXPECT_EQ(window.Title(), title);
        // Frees the name for the next round, where symlink would fail on an existing one; unlink
        // takes the link and not what it points to.
        unlink(target.c_str());
      }
    }
  }
}
