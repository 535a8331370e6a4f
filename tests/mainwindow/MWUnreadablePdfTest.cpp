// An unreadable PDF, as the background and as a version-9 document's picture. One that its helper
// gives up on while it is opened (here QtPdf loops on it for ever), or that shows nothing, no
// page of it having a size, is a file no PDF reader reads: its icon stands in, as for any
// unreadable picture, and the document naming it opens. Given up on while its page is drawn, it
// is a read error, and the open document stays as it was.

#include "Annotate.h"
#include "App.h"
#include "../document/HandBuiltDocument.h"
#include "MainWindowFixture.h"
#include "PdfHelper.h"
#include "PicList.h"
#include "Picture.h"
#include "PicLoader.h"
#include "PictureFixtures.h"
#include "PluginHost.h"
#include "QuitSignalFifo.h"
#include "TAnnoted.h"

using namespace std::chrono_literals;

namespace {

class UnreadablePdfTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    host.LoadFolder(PictureFixtures::BuiltPluginFolder());
    PicLoader::BindPluginEntrypoints([this](const std::string& declaration) { return host.Lookup(declaration); });
  }
  void TearDown() override {
    SetPdfHelperLimits({});
    SetPdfHelperQuitSignal(-1);
    PicLoader::BindPluginEntrypoints([](const std::string&) { return PluginMember(); });
    MainWindowTest::TearDown();
  }

  // The PDF `name` (written by the test) chosen as the background, then named by a version-9
  // document: the file the open dialog gives (none when it is not shown), the command, and the
  // file a read error names.
  struct Command {
    const char* what;
    std::string chosen;
    std::function<void()> run;
    std::string file;
  };
  std::vector<Command> CommandsOn(const std::string& name) {
    const std::string pdf = File(name + ".pdf")->AbsolutePath();
    HandBuiltDocument version9;
    version9.Long(9).Text(pdf).Font("Times", 14, false).Long(0).Style(9, "").Long(0).Long(0);
    version9.Long(1).Layer(9, true, "Layer", {});
    PictureFixtures::WriteBytes(File(name + ".qorv")->AbsolutePath(), version9.Bytes());
    return {
        {"set as the background", pdf, [this] { window.DoSetBackGround(); }, name + ".pdf"},
        {"named by a version-9 document", "", [this, name] { window.OpenMetaFile(File(name + ".qorv")); }, name + ".qorv"},
    };
  }

  PluginHost host;
};

}  // namespace

TEST_F(UnreadablePdfTest, APdfThatIsUnreadableWhileOpeningItGivesItsIcon) {
  struct Case {
    const char* what;
    std::string name;
    std::function<void(const std::string&)> write;
    PdfHelperLimits limits;
  };
  const Case cases[] = {
      // QtPdf never ends opening the file: any deadline passes.
      {"the helper gives up on it", "loops", PictureFixtures::WriteLoopingPdf, {"", 1s, 1s}},
      // Time enough to measure every page on a slow, busy machine.
      {"no page of it has a size", "empty", [](const std::string& path) { PictureFixtures::WriteEmptyPagesPdf(path, 300); },
       {"", 120s, 60s}},
  };
  for (const Case& c : cases) {
    c.write(File(c.name + ".pdf")->AbsolutePath());
    SetPdfHelperLimits(c.limits);
    for (const Command& command : CommandsOn(c.name)) {
      SCOPED_TRACE(std::string(c.what) + ", " + command.what);
      LoadPicture(300, 200);
      Script().Reset();
      if (!command.chosen.empty()) Script().ExpectOpenDialog(command.chosen);
      command.run();
      EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
      ASSERT_TRUE(Annotate::ListDimage);
      EXPECT_EQ(Annotate::ListDimage->type, "Icon");
      EXPECT_EQ(Annotate::Annoted->BackGroundImagePath, File(c.name + ".pdf")->AbsolutePath());
      EXPECT_TRUE(window.PictureLoaded);
    }
  }
  // The program goes on: another picture is read as before.
  LoadPicture(120, 80);
  EXPECT_EQ(Annotate::ppLoaded->Width(), 120);
}

// A page is drawn when it is first shown: a helper that opens the file and measures its page but
// dies drawing it gives the read error, not a blank background.
TEST_F(UnreadablePdfTest, AHelperThatDiesDrawingThePageGivesTheReadError) {
  PictureFixtures::WritePdf(File("red.pdf")->AbsolutePath(), {{QSizeF(200, 100), Qt::red}});
  const std::string helper = PictureFixtures::WriteScriptedPdfHelper(
      File("dies-drawing.sh")->AbsolutePath(), "echo pages 1; read request; echo box 0 0 200 100; read request; exit 3");
  // Time enough for the helper to open the file on a slow, busy machine.
  SetPdfHelperLimits({helper, 10s, 10s});
  LoadPicture(300, 200);
  const auto document = Annotate::Annoted;
  const auto picture = Annotate::ppLoaded;
  for (const Command& command : CommandsOn("red")) {
    SCOPED_TRACE(command.what);
    Script().Reset();
    if (!command.chosen.empty()) Script().ExpectOpenDialog(command.chosen);
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    command.run();
    ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
    EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "Read error. File: " + command.file);
    EXPECT_EQ(Annotate::Annoted, document);
    EXPECT_EQ(Annotate::ppLoaded, picture);
    EXPECT_TRUE(window.PictureLoaded);
    EXPECT_FALSE(App::Instance().SomeThingHasChanged);
  }
}

// A request to quit the program that comes while a PDF is opened, as the background or as a
// version-9 document's picture, breaks the open off and changes nothing: no message, and the
// document, its background and whether it has changed stay as they were. The quit then goes on as
// usual: a changed document is offered for saving, and cancelling leaves all as it was.
TEST_F(UnreadablePdfTest, AQuitRequestWhileAPdfIsOpenedChangesNothing) {
  PictureFixtures::WritePdf(File("red.pdf")->AbsolutePath(), {{QSizeF(200, 100), Qt::red}});
  PictureFixtures::QuitSignalFifo quit(File("quit")->AbsolutePath());
  SetPdfHelperQuitSignal(quit.Descriptor());
  const std::pair<const char*, std::string> helpers[] = {
      {"while the file is opened", quit.SendCommand() + "; exec sleep 60"},
      {"while its page is drawn",
       "echo pages 1; read request; echo box 0 0 200 100; read request; " + quit.SendCommand() + "; exec sleep 60"},
  };
  LoadPicture(300, 200);
  const auto document = Annotate::Annoted;
  const auto picture = Annotate::ppLoaded;
  const auto pictures = Annotate::ListDimage;
  const std::string path = document->BackGroundImagePath;
  App& app = App::Instance();
  const auto expectAsBefore = [&](bool changed) {
    EXPECT_EQ(Annotate::Annoted, document);
    EXPECT_EQ(Annotate::ppLoaded, picture);
    EXPECT_EQ(Annotate::ListDimage, pictures);
    EXPECT_EQ(document->BackGroundImagePath, path);
    EXPECT_TRUE(window.PictureLoaded);
    EXPECT_EQ(app.SomeThingHasChanged, changed);
  };
  for (const auto& [when, script] : helpers) {
    // Deadlines far beyond any test's patience: only the quit request ends the wait.
    SetPdfHelperLimits({PictureFixtures::WriteScriptedPdfHelper(File("helper.sh")->AbsolutePath(), script), 3600s, 3600s});
    for (const Command& command : CommandsOn("red"))
      for (const bool changed : {false, true}) {
        SCOPED_TRACE(std::string(command.what) + ", " + when + (changed ? ", changed" : ", unchanged"));
        app.SomeThingHasChanged = changed;
        Script().Reset();
        if (!command.chosen.empty()) Script().ExpectOpenDialog(command.chosen);
        command.run();
        EXPECT_TRUE(quit.Take());
        EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
        expectAsBefore(changed);
        // An unchanged document quits without a question, which would end the tests' program.
        if (!changed) continue;
        Script().ExpectMessageDialog(MessageDialogChoice::Cancel);
        app.RequestQuit();
        EXPECT_EQ(Script().CallsOf("MessageDialog").size(), 1u);
        EXPECT_FALSE(app.Quitting());
        expectAsBefore(true);
      }
  }
}
