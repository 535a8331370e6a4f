#pragma once
// The menu items reached by name: each function returns the item of its own name from the
// application object's menu bar, found at any depth, so an item replaced at run time (the
// Open Recent submenu that takes MenuRecent's place) is found under its name. Nil when there
// is no application object or the bar holds no such item; an item of another kind than the
// function's raises RuntimeException.

#include <memory>
#include <string>

#include "AppleMenuItem.h"
#include "MenuItem.h"
#include "PrefsMenuItem.h"
#include "RuntimeException.h"

std::shared_ptr<MenuItem> AideMenu();
std::shared_ptr<AppleMenuItem> MenuCheckUpdate();
std::shared_ptr<AppleMenuItem> AideApropos();
std::shared_ptr<PrefsMenuItem> AidePreferences();
std::shared_ptr<MenuItem> AideHelp();
std::shared_ptr<MenuItem> MenuTools();
std::shared_ptr<MenuItem> MenuGereLayers();
std::shared_ptr<MenuItem> MenuGereStyle();
std::shared_ptr<MenuItem> MenuGereFont();
std::shared_ptr<MenuItem> MenuShowHideTools();
std::shared_ptr<MenuItem> EditMenu();
std::shared_ptr<MenuItem> EditSelectAll();
std::shared_ptr<MenuItem> EditEffacer();
std::shared_ptr<MenuItem> EditPaste();
std::shared_ptr<MenuItem> EditCopy();
std::shared_ptr<MenuItem> EditCut();
std::shared_ptr<MenuItem> EditUndo();
std::shared_ptr<MenuItem> FichierMenu();
std::shared_ptr<MenuItem> MenuPrint();
std::shared_ptr<MenuItem> FilePrtOptions();
std::shared_ptr<MenuItem> MenuSavePicture();
std::shared_ptr<MenuItem> MenuSaveAs();
std::shared_ptr<MenuItem> MenuSave();
std::shared_ptr<MenuItem> MenuRecent();
std::shared_ptr<MenuItem> MenuOpen();
std::shared_ptr<MenuItem> MenuSetBackGround();
std::shared_ptr<MenuItem> MenuNew();

// The same lookup in any menu bar, for a window's accessors of its own bar: the item of that
// name at any depth as Kind; nil for a nil bar or a missing item.
template <class Kind>
std::shared_ptr<Kind> FindMenuItemAs(const std::shared_ptr<MenuItem>& bar, const std::string& name) {
  if (!bar) return nullptr;
  const auto item = bar->FindItem(name);
  if (!item) return nullptr;
  auto typed = std::dynamic_pointer_cast<Kind>(item);
  if (!typed) throw RuntimeException("The menu item " + name + " is not of the kind asked for");
  return typed;
}
