#pragma once
// An entry of the Open Recent submenu. Its tag says what it does: 1 to NbrRecents open entry
// tag - 1 of the recent-files list, NbrRecents + 2 asks to clear the list; the separator
// (NbrRecents + 1) cannot be chosen.

#include <cstdint>
#include <string>

#include "MenuItem.h"

class SubMenu : public MenuItem {
public:
  SubMenu(const std::string& text, int32_t tag);

  // The user chose the entry; always false.
  bool Event_Action();
};
