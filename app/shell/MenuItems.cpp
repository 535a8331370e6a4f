/*
 * Turns each menu item's name into a typed accessor over one shared lookup. Nothing is cached: a
 * call goes from the application object to its current menu bar and searches that by name, so the
 * accessors keep working after the bar is released and rebuilt or an item is replaced.
 */
#include "MenuItems.h"

#include "Application.h"
#include "MenuBar.h"

namespace {
// Kind is checked by a dynamic cast, so asking for MenuItem also accepts its derived classes,
// while a narrower Kind needs the item to have been built as that class.
template <class Kind>
std::shared_ptr<Kind> AppItem(const std::string& name) {
  Application* app = getAppObject();
  return app ? FindMenuItemAs<Kind>(app->MenuBar(), name) : nullptr;
}
}  // namespace

std::shared_ptr<MenuItem> AideMenu() { return AppItem<MenuItem>("AideMenu"); }
// AppleMenuItem here and below relies on the rows marked Kind::Apple in MainMenuBar.cpp.
std::shared_ptr<AppleMenuItem> MenuCheckUpdate() { return AppItem<AppleMenuItem>("MenuCheckUpdate"); }
std::shared_ptr<AppleMenuItem> AideApropos() { return AppItem<AppleMenuItem>("AideApropos"); }
std::shared_ptr<PrefsMenuItem> AidePreferences() { return AppItem<PrefsMenuItem>("AidePreferences"); }
std::shared_ptr<MenuItem> AideHelp() { return AppItem<MenuItem>("AideHelp"); }
std::shared_ptr<MenuItem> MenuTools() { return AppItem<MenuItem>("MenuTools"); }
std::shared_ptr<MenuItem> MenuGereLayers() { return AppItem<MenuItem>("MenuGereLayers"); }
std::shared_ptr<MenuItem> MenuGereStyle() { return AppItem<MenuItem>("MenuGereStyle"); }
std::shared_ptr<MenuItem> MenuGereFont() { return AppItem<MenuItem>("MenuGereFont"); }
std::shared_ptr<MenuItem> MenuShowHideTools() { return AppItem<MenuItem>("MenuShowHideTools"); }
std::shared_ptr<MenuItem> EditMenu() { return AppItem<MenuItem>("EditMenu"); }
std::shared_ptr<MenuItem> EditSelectAll() { return AppItem<MenuItem>("EditSelectAll"); }
std::shared_ptr<MenuItem> EditEffacer() { return AppItem<MenuItem>("EditEffacer"); }
std::shared_ptr<MenuItem> EditPaste() { return AppItem<MenuItem>("EditPaste"); }
std::shared_ptr<MenuItem> EditCopy() { return AppItem<MenuItem>("EditCopy"); }
std::shared_ptr<MenuItem> EditCut() { return AppItem<MenuItem>("EditCut"); }
std::shared_ptr<MenuItem> EditUndo() { return AppItem<MenuItem>("EditUndo"); }
// ModMenuRecents inserts and removes the recent-files submenu through this item.
std::shared_ptr<MenuItem> FichierMenu() { return AppItem<MenuItem>("FichierMenu"); }
std::shared_ptr<MenuItem> MenuPrint() { return AppItem<MenuItem>("MenuPrint"); }
std::shared_ptr<MenuItem> FilePrtOptions() { return AppItem<MenuItem>("FilePrtOptions"); }
std::shared_ptr<MenuItem> MenuSavePicture() { return AppItem<MenuItem>("MenuSavePicture"); }
std::shared_ptr<MenuItem> MenuSaveAs() { return AppItem<MenuItem>("MenuSaveAs"); }
std::shared_ptr<MenuItem> MenuSave() { return AppItem<MenuItem>("MenuSave"); }
// InitRecents gives its replacement the same name, so this returns the placeholder at first and
// the submenu afterwards.
std::shared_ptr<MenuItem> MenuRecent() { return AppItem<MenuItem>("MenuRecent"); }
std::shared_ptr<MenuItem> MenuOpen() { return AppItem<MenuItem>("MenuOpen"); }
std::shared_ptr<MenuItem> MenuSetBackGround() { return AppItem<MenuItem>("MenuSetBackGround"); }
std::shared_ptr<MenuItem> MenuNew() { return AppItem<MenuItem>("MenuNew"); }
