#pragma once
// Gives a control its position and size, in the coordinates of the window or container that
// holds it, and hands the control back, so that a window can make and place a control in one
// expression.

#include <cstdint>

template <class T>
T& Placed(T& control, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  control.SetLeft(left);
  control.SetTop(top);
  control.SetWidth(width);
  control.SetHeight(height);
  return control;
}
