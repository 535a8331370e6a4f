#pragma once
// The start window: a borderless 500 x 162 window centred on the main screen, the splash
// picture as its backdrop, the program icon on its left, the welcome text and a prompt to
// click. It closes after 3000 ms or at the first click, whichever comes first, and its closing
// is what shows the window that follows it (the main window, which the application hands in).

#include "ImageWell.h"
#include "Label.h"
#include "Timer.h"
#include "Window.h"

class SplashScreen : public Window {
public:
  // The single splash window, made hidden on first use and never destroyed.
  static SplashScreen& Instance();

  Label& STSplash;
  Label& STInfos;
  Timer& TimerSplash;
  ImageWell& ImageWell1;
  // Shown when the splash closes; none, nothing is shown.
  Window* NextWindow = nullptr;

  // Stops the timer, hides the splash and shows NextWindow; again changes nothing.
  void CacheSplashScreen();

private:
  SplashScreen();
  void TimerSplash_Action();
  bool Event_MouseDown(int32_t x, int32_t y);
};
