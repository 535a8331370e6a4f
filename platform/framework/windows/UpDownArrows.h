#pragma once
// A pair of small arrow buttons, one above the other. Each click on an arrow raises one Up or
// Down.

#include <functional>

#include "RectControl.h"

class UpDownArrows : public RectControl {
public:
  UpDownArrows();

  // Click the arrows as the user does.
  void PushUp();
  void PushDown();

  std::function<void()> Up;
  std::function<void()> Down;
};
