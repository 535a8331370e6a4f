/*
 * Shows a timed start picture and, on closing, reveals the window that comes next. The timer and a
 * mouse click both end in CacheSplashScreen, which takes the successor out of next_. HandOverTo
 * may come before or after the closing, and the successor is shown in either order.
 */
#include "SplashScreen.h"

#include <utility>

#include "InterfacePictures.h"
#include "Placed.h"
#include "SingleWindow.h"

namespace {
constexpr int32_t kWidth = 500;
constexpr int32_t kHeight = 162;

Window& Designed(Window& w) {
  w.SetFrame(WindowFrameKind::PlainBox);
  w.SetWidth(kWidth);
  w.SetHeight(kHeight);
  // Equal minimum and maximum sizes keep the window at exactly the picture's dimensions.
  w.SetMinimumSize(kWidth, kHeight);
  w.SetMaximumSize(kWidth, kHeight);
  w.SetBackdrop(ADog());
  return w;
}

Label& NewLabel(Window& w, const std::string& name, int32_t top, int32_t height) {
  Label& label = Placed(w.AddControl<Label>(name), 160, top, 320, height);
  label.SetTextAlign(1);
  return label;
}

Label& NewSplashText(Window& w) {
  Label& label = NewLabel(w, "STSplash", 14, 126);
  label.SetTextFont("Arial");
  label.SetTextSize(18);
  label.SetBold(true);
  label.SetItalic(true);
  label.SetTextColor(Color::FromHex(0x000000));
  return label;
}

Timer& NewTimer(Window& w) {
  Timer& timer = w.AddControl<Timer>("TimerSplash");
  timer.SetMode(Timer::ModeSingle);
  timer.SetPeriod(3000);
  // Made stopped, so the 3000 ms do not begin with construction; the timer has to be enabled when
  // the splash is shown.
  timer.SetEnabled(false);
  return timer;
}

ImageWell& NewIcon(Window& w) {
  ImageWell& well = Placed(w.AddControl<ImageWell>("ImageWell1"), 20, 14, 128, 128);
  well.SetImage(Icon128());
  return well;
}
}  // namespace

SplashScreen& SplashScreen::Instance() { return SingleWindow([] { return new SplashScreen(); }); }

SplashScreen::SplashScreen()
    : STSplash(NewSplashText(Designed(*this))),
      STInfos(NewLabel(*this, "STInfos", 120, 20)),
      TimerSplash(NewTimer(*this)),
      ImageWell1(NewIcon(*this)) {
  TimerSplash.Action = [this] { TimerSplash_Action(); };
  MouseDown = [this](int32_t x, int32_t y) { return Event_MouseDown(x, y); };
}

void SplashScreen::HandOverTo(Window& next) {
  next_ = &next;
  // A hidden splash will not close again by itself, so the successor is shown at once.
  if (!Visible()) CacheSplashScreen();
}

void SplashScreen::CacheSplashScreen() {
  TimerSplash.SetEnabled(false);
  SetVisible(false);
  // The pointer is cleared before the window is shown, so a second closing, or one set off by the
  // showing itself, finds null and does nothing.
  if (Window* next = std::exchange(next_, nullptr)) next->SetVisible(true);
}

void SplashScreen::TimerSplash_Action() { CacheSplashScreen(); }

bool SplashScreen::Event_MouseDown(int32_t, int32_t) {
  CacheSplashScreen();
  return false;
}
