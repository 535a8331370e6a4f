#pragma once
// The tools palette: a small floating window of ten bevel buttons in two columns. It is made,
// hidden, when the preferences are read (their reader takes its width), and nothing shows it
// or gives its buttons a command.

#include "BevelButton.h"
#include "Window.h"

class Tools : public Window {
public:
  // The single palette, made hidden on first use and never destroyed.
  static Tools& Instance();

  // Left column top to bottom, then the right column bottom to top: the order they are made.
  BevelButton& BB1;
  BevelButton& BB2;
  BevelButton& BB3;
  BevelButton& BB4;
  BevelButton& BB5;
  BevelButton& BBQuit;
  BevelButton& BB9;
  BevelButton& BB8;
  BevelButton& BB7;
  BevelButton& BB6;

private:
  Tools();
};
