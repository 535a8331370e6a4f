// An unreadable PDF, as the background and as a version-9 document's picture. One that its helper
// gives up on while it is opened (here QtPdf loops on it for ever), or that shows nothing, no
// page of it having a size, is a file no PDF reader reads: its icon stands in, as for any
// unreadable picture, and the document naming it opens. Given up on while its page is drawn, it
// is a read error, and the open document stays as it was. A PDF background whose drawing or
// measuring a request to quit broke off works again once the quit is cancelled.

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "Annotate.h"
#include "App.h"
#include "DocumentEdits.h"
#include "../document/HandBuiltDocument.h"
#include "MainWindowFixture.h"
#include "PaintSurface.h"
#include "Patience.h"
#include "PdfHelper.h"
#include "PicList.h"
#include "Picture.h"
#include "PicLoader.h"
#include "PictureFixtures.h"
#include "PluginHost.h"
#include "QuitSignalFifo.h"
#include "RuntimeException.h"
#include "Startup.h"
#include "TAnnoted.h"
#include "TPt.h"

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
       {"", Patience(12s), Patience(6s)}},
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
  SetPdfHelperLimits({helper, Patience(1s), Patience(1s)});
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

// A request to quit that breaks off the drawing, the measuring or the writing of a PDF background
// (here a two-page one) stops its helper; a Save it broke off says nothing, keeps the file saved
// before and leaves the document changed. Once the quit is cancelled at the save question, the
// background is drawn and measured again, a Save writes it with the annotations, and a later
// quit's save question saves too: the saved document reopens with both.
TEST_F(UnreadablePdfTest, APdfBackgroundWorksAgainOnceAQuitThatBrokeItOffIsCancelled) {
  const std::string pdf = File("two.pdf")->AbsolutePath();
  // Its first page larger than the canvas: it is drawn whenever it is fitted or written.
  PictureFixtures::WritePdf(pdf, {{QSizeF(1600, 1200), Qt::red}, {QSizeF(300, 400), Qt::blue}});
  const auto saved = File("two.qorv");
  PictureFixtures::QuitSignalFifo quit(File("quit")->AbsolutePath());
  SetPdfHelperQuitSignal(quit.Descriptor());
  // Time enough to open the file and draw its pages on a slow, busy machine.
  SetPdfHelperLimits({"", Patience(6s), Patience(6s)});
  const std::pair<const char*, std::function<void()>> brokenOff[] = {
      {"drawn as it is fitted", [this] { EXPECT_THROW(window.NewLoadBacgroundPicture(), QuitInterruptionException); }},
      {"drawn at the size it is fitted to",
       [] { EXPECT_THROW(Annotate::ppLoaded->DecodesAt(200, 150), QuitInterruptionException); }},
      {"its second page measured", [] { EXPECT_THROW(Annotate::ListDimage->MinWidth(), QuitInterruptionException); }},
      {"its second page made", [] { EXPECT_THROW(Annotate::ListDimage->Get(1), QuitInterruptionException); }},
      {"written by a Save",
       [this, saved] {
         const std::string before = Bytes(saved);
         window.DoSave();
         EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
         EXPECT_EQ(Bytes(saved), before);
         EXPECT_TRUE(App::Instance().SomeThingHasChanged);
       }},
  };
  for (const auto& [what, breakOff] : brokenOff) {
    SCOPED_TRACE(what);
    App::Instance().SomeThingHasChanged = false;
    window.DoNew();
    Script().Reset();
    Script().ExpectOpenDialog(pdf);
    window.DoSetBackGround();
    ASSERT_TRUE(Annotate::ListDimage);
    ASSERT_EQ(Annotate::ListDimage->type, "PDF");
    auto note = std::make_shared<TMessage>();
    note->Texte = "Note";
    note->Pi = NewPoint(30, 20);
    note->Pf = NewPoint(120, 90);
    note->IndexIndicatorsParameters = -1;
    DocumentEdits::NewAnnotation(*Annotate::Annoted, note, 0);
    Script().ExpectSaveDialog(saved->AbsolutePath());
    window.DoSaveAs();
    App& app = App::Instance();
    app.SomeThingHasChanged = true;

    // The event loop takes the signal after the broken-off command, and the quit is cancelled.
    quit.Send();
    breakOff();
    EXPECT_TRUE(quit.Take());
    Script().ExpectMessageDialog(MessageDialogChoice::Cancel);
    app.RequestQuit();
    EXPECT_FALSE(app.Quitting());

    EXPECT_TRUE(Annotate::ppLoaded->DecodesAt(200, 150));
    window.NewLoadBacgroundPicture();
    EXPECT_TRUE(Near(PixelOf(Annotate::Annoted->APicture->Surface().Image(), 10, 10), RGB(255, 0, 0), 8));
    EXPECT_EQ(Annotate::ListDimage->MinWidth(), 300);
    ASSERT_TRUE(Annotate::ListDimage->Get(1));
    EXPECT_EQ(Annotate::ListDimage->Get(1)->Width(), 300);
    Script().Reset();
    window.DoSave();
    EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
    EXPECT_FALSE(app.SomeThingHasChanged);
    app.SomeThingHasChanged = true;
    Script().ExpectMessageDialog(MessageDialogChoice::Action);
    app.RequestQuit();
    EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
    EXPECT_TRUE(app.Quitting());

    // The program quits no further: Qt's loop runs once, and the next case has a new application.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    const std::string fullName = app.AppFullName;
    _NewAppInstance();
    App::Instance().AppFullName = fullName;
    window.DoNew();
    window.OpenMetaFile(saved);
    ASSERT_TRUE(window.PictureLoaded);
    ASSERT_EQ(Annotate::Annoted->Messages.size(), 1u);
    EXPECT_EQ(Annotate::Annoted->Messages.at(0)->Texte, "Note");
    EXPECT_TRUE(Near(PixelOf(Annotate::Annoted->APicture->Surface().Image(), 10, 10), RGB(255, 0, 0), 8));
  }
}

// A PDF background whose file changes while a request to quit has its helper stopped is not
// drawn again from what the file holds now, even rewritten where it lies with another PDF of its
// size and pages and its times put back. Once the quit is cancelled, a Save names the background
// as the menu does and says to set it again, instead of a write error of the document's file,
// which it keeps as it was saved before, the document still changed. Set again, it saves.
TEST_F(UnreadablePdfTest, ASaveNamesTheBackgroundPdfThatChangedWhileAQuitHadItsHelperStopped) {
  const std::string pdf = File("page.pdf")->AbsolutePath();
  const std::string other = File("other.pdf")->AbsolutePath();
  const auto saved = File("page.qorv");
  PictureFixtures::QuitSignalFifo quit(File("quit")->AbsolutePath());
  SetPdfHelperQuitSignal(quit.Descriptor());
  // Time enough to open the file and draw its pages on a slow, busy machine.
  SetPdfHelperLimits({"", Patience(6s), Patience(6s)});
  // Two PDFs of two pages of the same sizes, of one size: blanks after the end of the shorter one,
  // which every reader skips, make up the difference.
  PictureFixtures::WritePdf(pdf, {{QSizeF(1600, 1200), Qt::red}, {QSizeF(300, 400), Qt::blue}});
  PictureFixtures::WritePdf(other, {{QSizeF(1600, 1200), Qt::green}, {QSizeF(300, 400), Qt::blue}});
  std::string red = Bytes(File("page.pdf")), green = Bytes(File("other.pdf"));
  red.resize(std::max(red.size(), green.size()), '\n');
  green.resize(red.size(), '\n');
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"rewritten in place with another of its size and pages, its times put back",
       [&] { PictureFixtures::OverwriteKeepingTimes(pdf, green); }},
      {"replaced",
       [&] {
         PictureFixtures::WriteBytes(other, green);
         std::filesystem::rename(other, pdf);
       }},
      {"gone", [&] { std::filesystem::remove(pdf); }},
  };
  App& app = App::Instance();
  for (const auto& [how, change] : changes) {
    SCOPED_TRACE(how);
    PictureFixtures::WriteBytes(pdf, red);
    app.SomeThingHasChanged = false;
    window.DoNew();
    Script().Reset();
    Script().ExpectOpenDialog(pdf);
    window.DoSetBackGround();
    ASSERT_EQ(Annotate::ListDimage->type, "PDF");
    Script().ExpectSaveDialog(saved->AbsolutePath());
    window.DoSaveAs();
    const std::string before = Bytes(saved);
    app.SomeThingHasChanged = true;
    quit.Send();
    window.DoSave();
    EXPECT_TRUE(quit.Take());
    Script().ExpectMessageDialog(MessageDialogChoice::Cancel);
    app.RequestQuit();
    ASSERT_FALSE(app.Quitting());

    change();
    Script().Reset();
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    window.DoSave();
    ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
    EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "The image " + Annotate::BackGroundPictureName +
                                                         " has been changed, moved or deleted since it was "
                                                         "opened.\nSet the background image again.");
    EXPECT_EQ(Bytes(saved), before);
    EXPECT_TRUE(app.SomeThingHasChanged);

    PictureFixtures::WriteBytes(pdf, green);
    Script().Reset();
    Script().ExpectOpenDialog(pdf);
    window.DoSetBackGround();
    window.DoSave();
    EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
    EXPECT_FALSE(app.SomeThingHasChanged);
    window.OpenMetaFile(saved);
    ASSERT_TRUE(window.PictureLoaded);
    EXPECT_TRUE(Near(PixelOf(Annotate::Annoted->APicture->Surface().Image(), 10, 10), RGB(0, 255, 0), 8));
  }
}
