/*
 * Builds the menu bar from tables, one per menu, each row giving an item's name, class, shortcut
 * and first text. The constructor runs the four builders in turn, and BuildMenu turns each table
 * into a menu appended to the bar. The names are the keys by which MenuItems.cpp finds the items
 * later, so a name changed here must change there too.
 */
#include "MainMenuBar.h"

#include <initializer_list>
#include <string>

#include "AppleMenuItem.h"
#include "PrefsMenuItem.h"
#include "QuitMenuItem.h"
#include "RuntimeException.h"

namespace {
// Selects the class MakeItem creates. It must agree with the accessor in MenuItems.cpp:
// MenuCheckUpdate built as Plain, for instance, would make its accessor throw.
enum class Kind { Plain, Apple, Prefs, Quit };

// Rows are filled by position, so the order of the fields matters. A row of four values leaves
// command at None.
struct ItemDesign {
  const char* name;
  Kind kind;
  const char* shortcut;
  const char* text;
  // The Edit menu's commands act on the text being typed, where it can take them.
  TextCommand command = TextCommand::None;
};

// Holding the pointer inside a function has it constructed on the first call, not at some point
// during program start.
std::shared_ptr<MainMenuBar>& Single() {
  static std::shared_ptr<MainMenuBar> bar;
  return bar;
}

std::shared_ptr<MenuItem> MakeItem(Kind kind) {
  switch (kind) {
    case Kind::Apple: return std::make_shared<AppleMenuItem>();
    case Kind::Prefs: return std::make_shared<PrefsMenuItem>();
    case Kind::Quit: return std::make_shared<QuitMenuItem>();
    // Plain leaves the switch and shares the final return, which also covers a kind added without
    // a case.
    case Kind::Plain: break;
  }
  return std::make_shared<MenuItem>();
}

void BuildMenu(MenuBar& bar, const char* menuName, const char* menuText,
               std::initializer_list<ItemDesign> items) {
  auto menu = std::make_shared<MenuItem>();
  menu->Name = menuName;
  menu->AutoEnable = true;
  menu->SetTextWithMnemonic(menuText);
  menu->SetKeyboardShortcut("");
  // The menu joins the bar before it has items, because the loop below finds it again through the
  // bar by menuName.
  bar.Append(menu);
  for (const ItemDesign& design : items) {
    auto item = MakeItem(design.kind);
    item->Name = design.name;
    item->AutoEnable = true;
    item->SetTextWithMnemonic(design.text);
    // Separators are recognised by their text alone, so they get no shortcut, whatever their row
    // says.
    if (item->Text() != "-") item->SetKeyboardShortcut(design.shortcut);
    if (design.command != TextCommand::None) item->SetTextCommand(design.command);
    Deref(bar.Child(menuName)).Append(item);
  }
}

// Must stay the same text that BuildMenu compares with, or separators would be treated as
// commands.
constexpr const char* Separator = "-";
}  // namespace

std::shared_ptr<MainMenuBar> MainMenuBar::Instance() {
  if (!Single()) Single() = std::make_shared<MainMenuBar>();
  return Single();
}

// Drops only the reference held here; a window still showing the old bar keeps it alive, and would
// then differ from the bar that a later Instance() builds.
void MainMenuBar::Release() { Single().reset(); }

MainMenuBar::MainMenuBar() {
  // The order of these calls is the order of the menus in the bar.
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
}

void MainMenuBar::Untitled0() {
  // The place of MenuRecent in this table has to match ModMenuRecents::MenuRecentIndex, where
  // SetRecentsMenus looks for that name before replacing the item.
  BuildMenu(*this, "FichierMenu", "&Fichier",
            {{"MenuNew", Kind::Plain, "", "Nouveau projet"},
             {"MenuSetBackGround", Kind::Plain, "", "Fixe l'image de fond"},
             {"MenuOpen", Kind::Plain, "", "Open"},
             {"MenuRecent", Kind::Plain, "", "Sans_titre"},
             {"MenuSave", Kind::Plain, "", "Save"},
             {"MenuSaveAs", Kind::Plain, "", "Save As..."},
             {"MenuSavePicture", Kind::Plain, "", "Save picture"},
             {"UntitledSeparator1", Kind::Plain, "", Separator},
             {"FilePrtOptions", Kind::Plain, "", "Mise en page..."},
             {"MenuPrint", Kind::Plain, "", "Imprimer l'image"},
             {"UntitledSeparator2", Kind::Plain, "", Separator},
             {"FileQuit", Kind::Quit, "Cmd+Q", "Quitter"}});
}

void MainMenuBar::Untitled1() {
  BuildMenu(*this, "EditMenu", "Édition",
            {{"EditUndo", Kind::Plain, "Cmd+Z", "Annuler"},
             {"UntitledMenu1", Kind::Plain, "", Separator},
             {"EditCut", Kind::Plain, "Cmd+X", "Couper", TextCommand::Cut},
             {"EditCopy", Kind::Plain, "Cmd+C", "&Copier", TextCommand::Copy},
             {"EditPaste", Kind::Plain, "Cmd+V", "Coller", TextCommand::Paste},
             {"EditEffacer", Kind::Plain, "", "Effacer", TextCommand::Clear},
             {"UntitledMenu0", Kind::Plain, "", Separator},
             {"EditSelectAll", Kind::Plain, "Cmd+A", "Tout Sélectionner", TextCommand::SelectAll}});
  // The program keeps no history of changes to undo.
  Deref(FindItem("EditUndo")).SetEnabled(false);
}

void MainMenuBar::Untitled2() {
  BuildMenu(*this, "MenuTools", "Tools",
            {{"MenuShowHideTools", Kind::Plain, "", "Show tools"},
             {"MenuGereFont", Kind::Plain, "Cmd+F", "Gérer les polices"},
             {"MenuGereStyle", Kind::Plain, "Cmd+G", "Gérer les syles d'annoation"},
             {"MenuGereLayers", Kind::Plain, "Cmd+L", "Gère les couches"},
             {"MenuImagedeFond", Kind::Plain, "", "Image de fond"}});
}

void MainMenuBar::Untitled3() {
  BuildMenu(*this, "AideMenu", "Aide",
            {{"AideHelp", Kind::Plain, "F1", "Aide..."},
             {"AidePreferences", Kind::Prefs, "Cmd+,", "Préférences..."},
             {"UntitledSeparator0", Kind::Plain, "", Separator},
             {"AideApropos", Kind::Apple, "Cmd+:", "À propos..."},
             {"MenuCheckUpdate", Kind::Apple, "Cmd+;", "Check Update"}});
}
