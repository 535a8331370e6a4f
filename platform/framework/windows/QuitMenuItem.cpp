/*
 * Wires the item's action to the application's quit request, made only when an application object
 * exists.
 */
#include "QuitMenuItem.h"

#include "Application.h"

QuitMenuItem::QuitMenuItem() {
  Action = [] {
    if (Application* app = getAppObject()) app->RequestQuit();
    return true;
  };
}
