#pragma once
// A menu item that a desktop with an application menu moves there (About, Check for update).
// Elsewhere it stays in its own menu, like any item.

#include "MenuItem.h"

class AppleMenuItem : public MenuItem {
public:
  using MenuItem::MenuItem;
};
