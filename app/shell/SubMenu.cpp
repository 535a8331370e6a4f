#include "SubMenu.h"

#include "App.h"
#include "FolderItem.h"
#include "ModMenuRecents.h"

SubMenu::SubMenu(const std::string& text, int32_t tag) : MenuItem(text, tag) {
  Action = [this] { return Event_Action(); };
}

bool SubMenu::Event_Action() {
  const int32_t t = Tag;
  if (t >= 1 && t <= ModMenuRecents::NbrRecents) {
    if (const auto f = GetFolderItem(ModMenuRecents::RecentPath(t - 1))) App::Instance().ReadThisFile(f);
  } else if (t == ModMenuRecents::NbrRecents + 2) {
    ModMenuRecents::EraseListAfterAsking(ModMenuRecents::StrEraseFileList);
  }
  return false;
}
