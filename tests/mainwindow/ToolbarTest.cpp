// Every button of the toolbar starts its command with one click: a table of the button, what
// its command asks of the system or does to the document, and what the click leaves.

#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "Annotate.h"
#include "App.h"
#include "MainWindowFixture.h"
#include "PrefsDlg.h"
#include "TAnnoted.h"

namespace {

std::vector<std::string> CalledFunctions() {
  std::vector<std::string> called;
  for (const ScriptedServices::Call& call : Script().Calls()) called.push_back(call.Function);
  return called;
}

void Click(BevelButton& button) { QTest::mouseClick(button.Widget(), Qt::LeftButton); }

TEST_F(MainWindowTest, EveryToolbarButtonStartsItsCommand) {
  struct Case {
    const char* name;
    BevelButton& button;
    // Made before the click: the scripted answers and the state the command finds.
    std::function<void()> arrange;
    // The system dialogs and services the command used, in order.
    std::vector<std::string> called;
    // What else the click left, checked after it.
    std::function<void()> check;
  };
  std::shared_ptr<TAnnoted> before;
  bool preferencesShown = false;
  const Case cases[] = {
      {"BBNew", window.BBNew, [&] { LoadPicture(120, 80); before = Annotate::Annoted; }, {},
       [&] {
         EXPECT_NE(Annotate::Annoted, before);
         EXPECT_FALSE(window.PictureLoaded);
       }},
      {"BBOpen", window.BBOpen, [] { Script().ExpectOpenDialog(""); }, {"OpenDialog"},
       [] { EXPECT_NE(Script().CallsOf("OpenDialog")[0].Filter.find("qorv"), std::string::npos); }},
      {"BBBackground", window.BBBackground, [] { Script().ExpectOpenDialog(""); }, {"OpenDialog"},
       [] { EXPECT_NE(Script().CallsOf("OpenDialog")[0].Filter.find("png"), std::string::npos); }},
      {"BBSave", window.BBSave,
       [&] {
         LoadPicture(120, 80);
         Annotate::CurrentMetaFileFolderItem = File("Trip.qorv");
         Annotate::CurrentMetaFileName = "Trip";
         App::Instance().SomeThingHasChanged = true;
         window.UpdateMenus();
       },
       {}, [&] { EXPECT_TRUE(File("Trip.qorv")->Exists()); }},
      {"BBSaveAs", window.BBSaveAs, [] { Script().ExpectSaveDialog(""); }, {"SaveDialog"}, [] {}},
      {"BBPrint", window.BBPrint, [&] { LoadPicture(120, 80); Script().ExpectPageSetup(false); }, {"PageSetup"}, [] {}},
      // With no picture there is nothing to print: nothing is asked and no page goes out.
      {"BBPrint without a picture", window.BBPrint, [] {}, {}, [] {}},
      {"BBHelp", window.BBHelp, [] {}, {"Launch"},
       [] { EXPECT_NE(Script().CallsOf("Launch")[0].Text.find("MacHelpPlumaroEnglish.pdf"), std::string::npos); }},
      {"BBPrefs", window.BBPrefs,
       [&] {
         preferencesShown = false;
         QTimer::singleShot(0, [&] {
           preferencesShown = PrefsDlg::Instance().Visible();
           PrefsDlg::Instance().PBCancel.Push();
         });
       },
       {}, [&] { EXPECT_TRUE(preferencesShown); }},
      {"BBHasChanged", window.BBHasChanged, [&] { before = Annotate::Annoted; }, {},
       [&] { EXPECT_EQ(Annotate::Annoted, before); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App::Instance().SomeThingHasChanged = false;
    window.DoNew();
    Script().Reset();
    c.arrange();
    Click(c.button);
    EXPECT_EQ(CalledFunctions(), c.called);
    c.check();
    Script().VerifyAllAnswersUsed();
  }
}

}  // namespace
