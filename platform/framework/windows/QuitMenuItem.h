#pragma once
// The Quit item. Choosing it makes the framework's quit request to the application object
// (Application::RequestQuit), which asks the application's CancelClose first; a handler
// registered under the item's name is not needed.

#include "MenuItem.h"

class QuitMenuItem : public MenuItem {
public:
  QuitMenuItem();
};
