/*
 * Splits the spare width and height of screen 0 evenly around the window.
 */
#include "CentreOnMainScreen.h"

#include "Screen.h"
#include "Window.h"

void CentreOnMainScreen(Window& w) {
  const Screen main(0);
  w.SetLeft(main.Left + (main.Width - w.Width()) / 2);
  w.SetTop(main.Top + (main.Height - w.Height()) / 2);
}
