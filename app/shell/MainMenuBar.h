#pragma once
// The program's one menu bar, with its File, Edit, Tools and Help menus. The application
// object, the main window and the annotation-style window all show this same object, so a
// command or a text change reaches every window at once. The texts built in are placeholders
// that the localisation replaces.

#include <memory>

#include "MenuBar.h"

class MainMenuBar : public MenuBar {
public:
  // The single instance, built on first use.
  static std::shared_ptr<MainMenuBar> Instance();
  // Lets the instance go; the next Instance() builds a new one.
  static void Release();

  MainMenuBar();

  // Each builds one menu with its items, appended after the menus already there: File, Edit,
  // Tools and Help.
  void Untitled0();
  void Untitled1();
  void Untitled2();
  void Untitled3();
};
