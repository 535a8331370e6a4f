#pragma once
// The start window: a borderless 500 x 162 window centred on the main screen, the splash
// picture as its backdrop, the program icon on its left, the welcome text and a prompt to
// click. It closes after 3000 ms or at the first click, whichever comes first, and its closing
// is what shows the window that follows it (the main window, which the application hands over
// once it is ready to be seen).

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

  // The window that follows the splash: shown when the splash closes, or at once when it has
  // closed already.
  void HandOverTo(Window& next);
  // Stops the timer, hides the splash and shows the window handed over, if any; again changes
  // nothing.
  void CacheSplashScreen();

private:
  SplashScreen();
  void TimerSplash_Action();
  bool Event_MouseDown(int32_t x, int32_t y);

  Window* next_ = nullptr;
};
