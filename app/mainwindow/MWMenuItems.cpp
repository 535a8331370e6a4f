// The main window's accessors of its menu bar's items.

#include "MW.h"

#include "MenuBar.h"
#include "MenuItems.h"
#include "QuitMenuItem.h"

// Each call hands the menu bar and a literal name to FindMenuItemAs and returns its result;
// nothing is cached here, so a caller that needs an item repeatedly repeats the lookup unless it
// holds on to the pointer. The compiler checks the method's name but not the string, so an item
// renamed in the menu needs its string changed here as well. The methods are const, yet the items
// they return are not, so a caller holding a const window can still change them. The accessors
// share no state and may be called in any order.
std::shared_ptr<MenuItem> MW::AideMenu() const { return FindMenuItemAs<MenuItem>(MenuBar(), "AideMenu"); }
// Asked for as AppleMenuItem, so callers reach that class without a cast of their own; the
// template argument and the return type have to change together.
std::shared_ptr<AppleMenuItem> MW::MenuCheckUpdate() const { return FindMenuItemAs<AppleMenuItem>(MenuBar(), "MenuCheckUpdate"); }
std::shared_ptr<AppleMenuItem> MW::AideApropos() const { return FindMenuItemAs<AppleMenuItem>(MenuBar(), "AideApropos"); }
std::shared_ptr<MenuItem> MW::UntitledSeparator0() const { return FindMenuItemAs<MenuItem>(MenuBar(), "UntitledSeparator0"); }
std::shared_ptr<PrefsMenuItem> MW::AidePreferences() const { return FindMenuItemAs<PrefsMenuItem>(MenuBar(), "AidePreferences"); }
std::shared_ptr<MenuItem> MW::AideHelp() const { return FindMenuItemAs<MenuItem>(MenuBar(), "AideHelp"); }
std::shared_ptr<MenuItem> MW::MenuTools() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuTools"); }
std::shared_ptr<MenuItem> MW::MenuImagedeFond() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuImagedeFond"); }
std::shared_ptr<MenuItem> MW::MenuGereLayers() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuGereLayers"); }
std::shared_ptr<MenuItem> MW::MenuGereStyle() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuGereStyle"); }
std::shared_ptr<MenuItem> MW::MenuGereFont() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuGereFont"); }
std::shared_ptr<MenuItem> MW::MenuShowHideTools() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuShowHideTools"); }
std::shared_ptr<MenuItem> MW::EditMenu() const { return FindMenuItemAs<MenuItem>(MenuBar(), "EditMenu"); }
std::shared_ptr<MenuItem> MW::EditSelectAll() const { return FindMenuItemAs<MenuItem>(MenuBar(), "EditSelectAll"); }
// The digit belongs to the looked-up name; it is not an index computed from the menu.
std::shared_ptr<MenuItem> MW::UntitledMenu0() const { return FindMenuItemAs<MenuItem>(MenuBar(), "UntitledMenu0"); }
std::shared_ptr<MenuItem> MW::EditEffacer() const { return FindMenuItemAs<MenuItem>(MenuBar(), "EditEffacer"); }
std::shared_ptr<MenuItem> MW::EditPaste() const { return FindMenuItemAs<MenuItem>(MenuBar(), "EditPaste"); }
std::shared_ptr<MenuItem> MW::EditCopy() const { return FindMenuItemAs<MenuItem>(MenuBar(), "EditCopy"); }
std::shared_ptr<MenuItem> MW::EditCut() const { return FindMenuItemAs<MenuItem>(MenuBar(), "EditCut"); }
std::shared_ptr<MenuItem> MW::UntitledMenu1() const { return FindMenuItemAs<MenuItem>(MenuBar(), "UntitledMenu1"); }
std::shared_ptr<MenuItem> MW::EditUndo() const { return FindMenuItemAs<MenuItem>(MenuBar(), "EditUndo"); }
std::shared_ptr<MenuItem> MW::FichierMenu() const { return FindMenuItemAs<MenuItem>(MenuBar(), "FichierMenu"); }
std::shared_ptr<QuitMenuItem> MW::FileQuit() const { return FindMenuItemAs<QuitMenuItem>(MenuBar(), "FileQuit"); }
// Separator 2 stands before separator 1 here, so the digits tell nothing about order and must not
// be renumbered to match it.
std::shared_ptr<MenuItem> MW::UntitledSeparator2() const { return FindMenuItemAs<MenuItem>(MenuBar(), "UntitledSeparator2"); }
std::shared_ptr<MenuItem> MW::MenuPrint() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuPrint"); }
std::shared_ptr<MenuItem> MW::FilePrtOptions() const { return FindMenuItemAs<MenuItem>(MenuBar(), "FilePrtOptions"); }
std::shared_ptr<MenuItem> MW::UntitledSeparator1() const { return FindMenuItemAs<MenuItem>(MenuBar(), "UntitledSeparator1"); }
// MenuSave is also the beginning of this name and of MenuSaveAs: a string cut short would still
// compile and name another item.
std::shared_ptr<MenuItem> MW::MenuSavePicture() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuSavePicture"); }
std::shared_ptr<MenuItem> MW::MenuSaveAs() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuSaveAs"); }
std::shared_ptr<MenuItem> MW::MenuSave() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuSave"); }
std::shared_ptr<MenuItem> MW::MenuRecent() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuRecent"); }
std::shared_ptr<MenuItem> MW::MenuOpen() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuOpen"); }
std::shared_ptr<MenuItem> MW::MenuSetBackGround() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuSetBackGround"); }
std::shared_ptr<MenuItem> MW::MenuNew() const { return FindMenuItemAs<MenuItem>(MenuBar(), "MenuNew"); }
