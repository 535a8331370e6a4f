// The menu bar: its menus and the items that other code reaches by name, their shortcuts on
// this platform, and the commands bound to item names.

#include <QAction>
#include <QApplication>
#include <QKeySequence>

#include "App.h"
#include "GeneralTexts.h"
#include "MW.h"
#include "MainMenuBar.h"
#include "MenuItems.h"
#include "PushButton.h"
#include "QuitMenuItem.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"
#include "Startup.h"
#include "TextField.h"
#include "Window.h"
#include "ZizurBasic.h"

namespace {
using MenuBarTest = ShellFixture;

// Counts include the separators: the File menu's 12 entries hold two of them and the Edit menu's 8
// hold two more. Adding, dropping or moving an entry means changing the figures here as well as
// the name table further down.
TEST_F(MenuBarTest, FourMenusWithTheRecentPlaceholderAtIndexThree) {
  const auto bar = MainMenuBar::Instance();
  // Stops the test on a wrong count, since the loop below reads items 0 to 3 by index.
  ASSERT_EQ(bar->Count(), 4);
  const char* menus[] = {"FichierMenu", "EditMenu", "MenuTools", "AideMenu"};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(bar->Item(i)->Name, menus[i]);
  // Compares pointers, not names, so the entry at index 3 must be the very object the accessor
  // returns.
  EXPECT_EQ(FichierMenu()->Item(3), MenuRecent());
  EXPECT_EQ(FichierMenu()->Count(), 12);
  EXPECT_EQ(EditMenu()->Count(), 8);
  EXPECT_EQ(MenuTools()->Count(), 5);
  EXPECT_EQ(AideMenu()->Count(), 5);
}

TEST_F(MenuBarTest, ShortcutsUseTheControlKey) {
  struct Case {
    std::shared_ptr<MenuItem> item;
    QKeySequence keys;
  };
  // The last row expects an empty key sequence, so New must have no shortcut at all.
  const Case cases[] = {
      {FindMenuItemAs<QuitMenuItem>(MainMenuBar::Instance(), "FileQuit"), QKeySequence("Ctrl+Q")},
      {EditUndo(), QKeySequence("Ctrl+Z")},
      {MenuGereLayers(), QKeySequence("Ctrl+L")},
      {AideHelp(), QKeySequence("F1")},
      {AidePreferences(), QKeySequence("Ctrl+,")},
      {MenuCheckUpdate(), QKeySequence("Ctrl+;")},
      {MenuNew(), QKeySequence()},
  };
  for (const Case& c : cases) {
    // A lookup by name can come back null, so each row is checked before its action is read.
    ASSERT_TRUE(c.item);
    EXPECT_EQ(c.item->QtAction()->shortcut(), c.keys) << c.item->Name;
  }
}

// Two ways a lookup can fail are kept apart: a name that is not in the bar gives null, while a
// name that is there but belongs to an item of another type throws. MenuSave exists without being
// a QuitMenuItem, so asking for it as one throws.
TEST_F(MenuBarTest, AccessorsAndTheMainWindowShareTheItems) {
  EXPECT_EQ(FindMenuItemAs<MenuItem>(MW::Instance().MenuBar(), "MenuSave"), MenuSave());
  EXPECT_EQ(MenuCheckUpdate()->Name, "MenuCheckUpdate");
  EXPECT_THROW(FindMenuItemAs<QuitMenuItem>(MainMenuBar::Instance(), "MenuSave"), RuntimeException);
  EXPECT_EQ(FindMenuItemAs<MenuItem>(MainMenuBar::Instance(), "NoSuchItem"), nullptr);
}

TEST_F(MenuBarTest, TheMainWindowReachesEveryItemOfItsBarByItsName) {
  const MW& w = MW::Instance();
  // Covers the four menus and their 30 entries, separators included, which matches the counts 12 +
  // 8 + 5 + 5 checked above.
  const std::pair<const char*, std::shared_ptr<MenuItem>> items[] = {
      {"AideMenu", w.AideMenu()},
      {"MenuCheckUpdate", w.MenuCheckUpdate()},
      {"AideApropos", w.AideApropos()},
      {"UntitledSeparator0", w.UntitledSeparator0()},
      {"AidePreferences", w.AidePreferences()},
      {"AideHelp", w.AideHelp()},
      {"MenuTools", w.MenuTools()},
      {"MenuImagedeFond", w.MenuImagedeFond()},
      {"MenuGereLayers", w.MenuGereLayers()},
      {"MenuGereStyle", w.MenuGereStyle()},
      {"MenuGereFont", w.MenuGereFont()},
      {"MenuShowHideTools", w.MenuShowHideTools()},
      {"EditMenu", w.EditMenu()},
      {"EditSelectAll", w.EditSelectAll()},
      {"UntitledMenu0", w.UntitledMenu0()},
      {"EditEffacer", w.EditEffacer()},
      {"EditPaste", w.EditPaste()},
      {"EditCopy", w.EditCopy()},
      {"EditCut", w.EditCut()},
      {"UntitledMenu1", w.UntitledMenu1()},
      {"EditUndo", w.EditUndo()},
      {"FichierMenu", w.FichierMenu()},
      {"FileQuit", w.FileQuit()},
      {"UntitledSeparator2", w.UntitledSeparator2()},
      {"MenuPrint", w.MenuPrint()},
      {"FilePrtOptions", w.FilePrtOptions()},
      {"UntitledSeparator1", w.UntitledSeparator1()},
      {"MenuSavePicture", w.MenuSavePicture()},
      {"MenuSaveAs", w.MenuSaveAs()},
      {"MenuSave", w.MenuSave()},
      {"MenuRecent", w.MenuRecent()},
      {"MenuOpen", w.MenuOpen()},
      {"MenuSetBackGround", w.MenuSetBackGround()},
      {"MenuNew", w.MenuNew()},
  };
  for (const auto& [name, item] : items) {
    ASSERT_TRUE(item) << name;
    EXPECT_EQ(item->Name, name);
    // The name alone would also match a second item called the same; comparing with what the bar
    // finds shows that both routes reach one object.
    EXPECT_EQ(item, MainMenuBar::Instance()->FindItem(name)) << name;
  }
}

TEST_F(MenuBarTest, AccessorsFindNothingWithoutAnApplicationObject) {
  RuntimeRegisterAppObject(nullptr);
  EXPECT_EQ(MenuNew(), nullptr);
  // Puts an application object back, after which the same accessor finds its item again.
  _NewAppInstance();
  EXPECT_TRUE(MenuNew());
}

TEST_F(MenuBarTest, MenuTextsFollowTheLanguage) {
  // Setting the number alone is not enough: each change is followed by SetLangage, which puts the
  // new texts into the existing items. Here 2 gives the German texts and 0 the English ones.
  ZizurBasic::Langage = 2;
  ZizurBasic::SetLangage();
  EXPECT_EQ(FichierMenu()->Text(), "Ablage");
  EXPECT_EQ(MenuRecent()->Text(), "Benutze Dokumenten...");
  EXPECT_EQ(FindMenuItemAs<QuitMenuItem>(MainMenuBar::Instance(), "FileQuit")->Text(), "Quitter");
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
  EXPECT_EQ(AideApropos()->Text(), "About Plumaro...");
  EXPECT_EQ(MenuGereLayers()->Text(), "Manage the layers");
}

TEST_F(MenuBarTest, HelpCommandOpensTheDocumentOfTheLanguage) {
  ZizurBasic::Langage = 1;
  ZizurBasic::SetLangage();
  AideHelp()->Choose();
  const auto launched = Script().CallsOf("Launch");
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_NE(launched[0].Text.find("/MacHelpPlumaroFrench.pdf"), std::string::npos);
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
}

// The web copy lies on the maker's site, which a build may not name.
TEST_F(MenuBarTest, HelpCommandSaysWhatWentWrongAndFallsBackToTheWebCopy) {
  struct Case {
    const char* name;
    const char* site;
    bool documentThere;
    const char* told;
    const char* opened;
  };
  // In the second row the missing file's name appears in the message, yet the address opened still
  // ends in the English document's name. In the third, an empty site drops the sentence about the
  // web from the message, and a null last field means that no address may be opened.
  const Case cases[] = {
      {"no program opens it", "https://www.example.org", true,
       "No program could open the file MacHelpPlumaroEnglish.pdf.\nTry to locate the file on the web.",
       "https://www.example.org/Contents/Plumaro/MacHelpPlumaroEnglish.pdf"},
      {"it is not there", "https://www.example.org", false,
       "Unable to find file MacHelpPlumaroMissing.pdf.\nTry to locate the file on the web.",
       "https://www.example.org/Contents/Plumaro/MacHelpPlumaroEnglish.pdf"},
      {"no site to turn to", "", true, "No program could open the file MacHelpPlumaroEnglish.pdf.", nullptr},
  };
  // Kept as a copy because the site address is static and outlives this test; it is put back after
  // the loop.
  const std::string builtSite = MakerTexts::SiteAddress;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakerTexts::SiteAddress = c.site;
    ZizurBasic::SetLangage();
    // Has to come after SetLangage, which sets the help file's name again. That is also why the
    // third row sees the English name although the second row replaced it.
    if (!c.documentThere) ZizurBasic::HelpFileName = "MacHelpPlumaroMissing.pdf";
    Script().LaunchSucceeds = false;
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    AideHelp()->Choose();
    const auto told = Script().CallsOf("MsgBox");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Text, c.told);
    const auto opened = Script().CallsOf("ShowURL");
    ASSERT_EQ(opened.size(), c.opened ? 1u : 0u);
    if (c.opened) {
      EXPECT_EQ(opened[0].Text, c.opened);
    }
    // Clears the recorded calls, so that the next row again counts exactly one message and at most
    // one address.
    Script().Reset();
  }
  MakerTexts::SiteAddress = builtSite;
  ZizurBasic::SetLangage();
}

// Follows one selection through the menu: from "a note", start 2 and length 4 select "note". Copy
// puts it on the clipboard, EditEffacer leaves "a ", and Paste at the caret brings "a note" back.
TEST_F(MenuBarTest, TheEditMenuWorksOnTheTextBeingTypedAndHasNoUndo) {
  Window window;
  TextField& field = window.AddControl<TextField>("Field");
  PushButton& button = window.AddControl<PushButton>("Button");
  button.SetTop(60);
  window.Show();
  // Lets the window finish showing before the field asks for the focus; the second call below lets
  // the focus change arrive before the selection is made.
  QApplication::processEvents();
  field.SetText("a note");
  field.SetFocus();
  QApplication::processEvents();
  field.SetSelStart(2);
  field.SetSelLength(4);
  // Chosen from the menu, each after the menu has opened.
  auto choose = [](std::shared_ptr<MenuItem> (*item)()) {
    // Brings the enabled states up to date with the focus and selection of the moment. Qt ignores
    // a trigger on a disabled action, so a stale state would make the command do nothing.
    EditMenu()->EnableMenuItems();
    item()->QtAction()->trigger();
  };
  choose(EditCopy);
  choose(EditEffacer);
  EXPECT_EQ(field.Text(), "a ");
  choose(EditPaste);
  EXPECT_EQ(field.Text(), "a note");
  // Holds even though the field has just been edited twice.
  EXPECT_FALSE(EditUndo()->Enabled());

  // A button holds no text, so once it has the focus and the states are refreshed, all six editing
  // commands must be disabled.
  button.SetFocus();
  QApplication::processEvents();
  EditMenu()->EnableMenuItems();
  for (const auto& item : {EditUndo(), EditCut(), EditCopy(), EditPaste(), EditEffacer(), EditSelectAll()})
    EXPECT_FALSE(item->Enabled()) << item->Name << " with no text to act on";
}

TEST_F(MenuBarTest, ExceptionInACommandIsReportedAndTheProgramGoesOn) {
  // The handler is bound to the item's name, and Choose runs it. The exception must end in a
  // single message box and not leave Choose, or the lines after it would not be reached.
  MenuItem::SetMenuHandler("EditUndo", []() -> bool { throw NilObjectException(); });
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  EditUndo()->Choose();
  // Takes the throwing handler away again, so that choosing Undo later does not run it.
  MenuItem::SetMenuHandler("EditUndo", nullptr);
  const auto told = Script().CallsOf("MsgBox");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].Text, "You are the victim of a near fatal mistake...");
}

}  // namespace
