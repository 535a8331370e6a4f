/*
 * Copies one screen's geometry and depth from Qt on construction, so later changes of the screen
 * do not reach the object. The constructor and Count use the same ordered list, so the indexes run
 * from 0 to Count() - 1.
 */
#include "Screen.h"

#include <vector>

#include <QGuiApplication>
#include <QScreen>

#include "RuntimeException.h"

namespace {
// The primary screen first, as the main screen is screen 0.
std::vector<QScreen*> ScreensInOrder() {
  std::vector<QScreen*> screens{QGuiApplication::primaryScreen()};
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != screens.front()) screens.push_back(screen);
  // A missing primary screen would leave a null entry in front; emptying the list makes Count 0.
  if (!screens.front()) screens.clear();
  return screens;
}
}  // namespace

Screen::Screen(int32_t index) {
  std::vector<QScreen*> screens = ScreensInOrder();
  const QScreen& screen = Deref(At(screens, index));
  const QRect whole = screen.geometry();
  const QRect available = screen.availableGeometry();
  Left = whole.x();
  Top = whole.y();
  Width = whole.width();
  Height = whole.height();
  AvailableLeft = available.x();
  AvailableTop = available.y();
  AvailableWidth = available.width();
  AvailableHeight = available.height();
  Depth = screen.depth();
}

int32_t Screen::Count() { return static_cast<int32_t>(ScreensInOrder().size()); }
