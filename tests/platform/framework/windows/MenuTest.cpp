/*
 * Checks the menu model, the Qt actions that mirror it and the ways in which a command is run.
 * Item names are the keys: FindItem looks an item up by name, and SetMenuHandler ties a handler to
 * a name. Commands run through Choose or through a key sent to a window that carries the bar.
 * Handlers are set by a static call, not on a bar, so a test that sets one removes it before its
 * locals go. Text commands act on the control with the focus, so their test moves the focus and
 * lets Qt process events before asking what is enabled.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "MenuBar.h"
#include "PushButton.h"
#include "TextArea.h"
#include "TextField.h"
#include "Window.h"

namespace {
std::shared_ptr<MenuItem> NewItem(const std::string& name, const std::string& text, const std::string& shortcut = {}) {
  auto item = std::make_shared<MenuItem>(text);
  item->Name = name;
  item->SetKeyboardShortcut(shortcut);
  return item;
}

// File: New, Save, -, Quit; Help: Help.
std::shared_ptr<MenuBar> SmallBar() {
  auto bar = std::make_shared<MenuBar>();
  auto file = NewItem("FichierMenu", "&Fichier");
  // The text "-" turns an item into a separator, which still has a name and can be found by it.
  for (auto item : {NewItem("MenuNew", "New"), NewItem("MenuSave", "Save", "Cmd+S"), NewItem("UntitledSeparator1", "-"),
                    NewItem("FileQuit", "Quitter", "Cmd+Q")})
    file->Append(item);
  auto help = NewItem("AideMenu", "Aide");
  help->Append(NewItem("AideHelp", "Help", "F1"));
  bar->Append(file);
  bar->Append(help);
  return bar;
}

// Lists the direct children in menu order, without going down into submenus.
std::vector<std::string> Names(const MenuItem& menu) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < menu.Count(); ++i) names.push_back(menu.Item(i)->Name);
  return names;
}
}  // namespace

TEST(Menu, FindsItemsByNameAtAnyDepthAndInsertsAndRemovesAtAnIndex) {
  const auto bar = SmallBar();
  // The item lies inside the first menu, so a search that starts at the bar has to descend.
  const auto save = bar->FindItem("MenuSave");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->Text(), "Save");
  EXPECT_EQ(bar->FindItem("Missing"), nullptr);
  EXPECT_TRUE(bar->FindItem("UntitledSeparator1")->QtAction()->isSeparator());
  EXPECT_TRUE(bar->FindItem("UntitledSeparator1")->QtAction()->text().isEmpty()) << "no text beside the line";

  const auto file = bar->Child("FichierMenu");
  file->Insert(1, NewItem("MenuRecent", "Open Recent"));
  EXPECT_EQ(Names(*file), (std::vector<std::string>{"MenuNew", "MenuRecent", "MenuSave", "UntitledSeparator1", "FileQuit"}));
  const auto qtActions = file->QtAction()->menu()->actions();
  // Compares pointers: the inserted item's own QAction must sit at the same index in the Qt menu.
  EXPECT_EQ(qtActions.at(1), file->Item(1)->QtAction()) << "the Qt menu follows the model";
  file->Remove(1);
  EXPECT_EQ(Names(*file), (std::vector<std::string>{"MenuNew", "MenuSave", "UntitledSeparator1", "FileQuit"}));
  // Four items are left, at 0 to 3, so index 4 names nothing to remove, and an insert at 5 would
  // leave a gap.
  EXPECT_THROW(file->Remove(4), OutOfBoundsException);
  EXPECT_THROW(file->Insert(5, NewItem("X", "X")), OutOfBoundsException);
}

TEST(Menu, CmdShortcutsBecomeCtrl) {
  struct Case {
    const char* text;
    QKeySequence expected;
  };
  // The comma is a telling case, because Qt's text form of a key sequence also uses it to separate
  // successive keys; here it must be read as the key itself.
  for (const Case& c : {Case{"Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)}, Case{"F1", QKeySequence(Qt::Key_F1)},
                        Case{"Cmd+,", QKeySequence(Qt::CTRL | Qt::Key_Comma)}, Case{"Cmd+;", QKeySequence(Qt::CTRL | Qt::Key_Semicolon)},
                        Case{"", QKeySequence()}}) {
    const auto item = NewItem("Item", "Item", c.text);
    EXPECT_EQ(item->QtAction()->shortcut(), c.expected) << c.text;
    // The item gives back the text it was set with, still with "Cmd", not the translated sequence.
    EXPECT_EQ(item->KeyboardShortcut(), c.text);
  }
}

TEST(Menu, ChoosingRunsTheItemsActionElseTheHandlerOfItsName) {
  const auto bar = SmallBar();
  std::vector<std::string> ran;
  MenuItem::SetMenuHandler("MenuNew", [&] {
    ran.push_back("handler");
    return true;
  });
  const auto item = bar->FindItem("MenuNew");
  // No Action is set yet, so the handler found by name runs. Once Action is set it runs instead of
  // the handler, not in addition: the list ends with two entries, not three.
  item->Choose();
  item->Action = [&] {
    ran.push_back("action");
    return true;
  };
  item->Choose();
  // The handler captures ran by reference, so it has to be removed before this test returns.
  MenuItem::SetMenuHandler("MenuNew", nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"handler", "action"}));
}

TEST(Menu, AShortcutRunsItsCommandOnlyWhileTheItemIsVisible) {
  Window window;
  window.SetHeight(473);
  // Set after the height, so a bar that took its room from the content would change the value read
  // next.
  window.SetMenuBar(SmallBar());
  EXPECT_EQ(window.Height(), 473) << "the menu bar lies above the content";
  int saves = 0;
  MenuItem::SetMenuHandler("MenuSave", [&] {
    ++saves;
    return true;
  });
  window.Show();
  QApplication::processEvents();
  // The key goes to the content, not to the menu, and reaches the command through the shortcut;
  // "Cmd+S" was turned into Ctrl+S.
  QTest::keyClick(window.ContentWidget(), Qt::Key_S, Qt::ControlModifier);
  window.MenuBar()->FindItem("MenuSave")->SetVisible(false);
  // The handler is still set, so saves staying at 1 is due to the hidden item.
  QTest::keyClick(window.ContentWidget(), Qt::Key_S, Qt::ControlModifier);
  MenuItem::SetMenuHandler("MenuSave", nullptr);
  EXPECT_EQ(saves, 1);
}

namespace {
// Edit: Cut, Copy, Paste, Clear, Select All, each acting on the text being typed.
std::shared_ptr<MenuItem> EditMenu() {
  auto edit = NewItem("EditMenu", "Edit");
  const std::pair<const char*, TextCommand> commands[] = {{"EditCut", TextCommand::Cut},
                                                          {"EditCopy", TextCommand::Copy},
                                                          {"EditPaste", TextCommand::Paste},
                                                          {"EditEffacer", TextCommand::Clear},
                                                          {"EditSelectAll", TextCommand::SelectAll}};
  for (const auto& [name, command] : commands) {
    auto item = NewItem(name, name);
    item->SetTextCommand(command);
    edit->Append(item);
  }
  return edit;
}

std::vector<std::string> EnabledItems(MenuItem& menu) {
  // Brings the enabled states up to date with the present focus, selection and clipboard before
  // they are read.
  menu.EnableMenuItems();
  std::vector<std::string> names;
  for (int32_t i = 0; i < menu.Count(); ++i)
    if (menu.Item(i)->Enabled()) names.push_back(menu.Item(i)->Name);
  return names;
}
}  // namespace

TEST(Menu, EditCommandsActOnTheFocusedTextAndOnlyWhereItCanTakeThem) {
  Window window;
  TextField& field = window.AddControl<TextField>("Field");
  TextArea& area = window.AddControl<TextArea>("Area");
  PushButton& button = window.AddControl<PushButton>("Button");
  area.SetTop(40);
  button.SetTop(200);
  const auto edit = EditMenu();
  window.Show();
  QApplication::processEvents();
  // Removes what was on the clipboard before, so that Paste is not offered until the cut below has
  // filled it.
  QGuiApplication::clipboard()->clear();

  button.SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(EnabledItems(*edit), std::vector<std::string>{}) << "no text has the focus";

  field.SetText("hello");
  field.SetFocus();
  QApplication::processEvents();
  // Selects three characters from index 1, the "ell" of "hello"; cutting them leaves "ho".
  field.SetSelStart(1);
  field.SetSelLength(3);
  EXPECT_EQ(EnabledItems(*edit), (std::vector<std::string>{"EditCut", "EditCopy", "EditEffacer", "EditSelectAll"}));
  edit->FindItem("EditCut")->Choose();
  EXPECT_EQ(field.Text(), "ho");
  EXPECT_EQ(EnabledItems(*edit), (std::vector<std::string>{"EditPaste", "EditSelectAll"})) << "nothing selected";
  // The cut left the cursor between "h" and "o", so pasting "ell" there restores "hello".
  edit->FindItem("EditPaste")->Choose();
  EXPECT_EQ(field.Text(), "hello");
  edit->FindItem("EditSelectAll")->Choose();
  edit->FindItem("EditEffacer")->Choose();
  EXPECT_EQ(field.Text(), "");
  field.SetText("fixed");
  // With all text selected and the clipboard filled, what disables Cut, Paste and Clear is the
  // read-only state: they would change the text.
  field.SetReadOnly(true);
  field.SelectAll();
  EXPECT_EQ(EnabledItems(*edit), (std::vector<std::string>{"EditCopy", "EditSelectAll"})) << "read-only text";

  area.SetText("first line\nsecond");
  area.SetFocus();
  QApplication::processEvents();
  area.SelectAll();
  // Copy fills the clipboard before Clear empties the area, so Paste can bring back both lines
  // with the break between them.
  edit->FindItem("EditCopy")->Choose();
  edit->FindItem("EditEffacer")->Choose();
  EXPECT_EQ(area.Text(), "");
  edit->FindItem("EditPaste")->Choose();
  EXPECT_EQ(area.Text(), "first line\nsecond");

  // The focus moving away greys the commands out at once, for their keyboard shortcuts too.
  button.SetFocus();
  QApplication::processEvents();
  // Enabled is read directly, without EnableMenuItems, so the focus change itself must have
  // updated the item.
  EXPECT_FALSE(edit->FindItem("EditPaste")->Enabled());
}
