#pragma once
// The Preferences item: the application menu's preferences item on a desktop that has one,
// an ordinary item in its own menu elsewhere.

#include "MenuItem.h"

class PrefsMenuItem : public MenuItem {
public:
  using MenuItem::MenuItem;
};
