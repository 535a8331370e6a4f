#pragma once
// A snapshot of one screen: Screen(0) is the main screen. Its whole area and the area
// available to windows (without the desktop's panels), in pixels, and its colour depth.

#include <cstdint>

class Screen {
public:
  // OutOfBoundsException when there is no screen of that index.
  explicit Screen(int32_t index);
  static int32_t Count();

  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t AvailableLeft = 0;
  int32_t AvailableTop = 0;
  int32_t AvailableWidth = 0;
  int32_t AvailableHeight = 0;
  int32_t Depth = 0;
};
