#pragma once
// A straight line between two points, in the coordinates of the window or container that
// holds it (also inside a group box). The pen hangs below and to the right of the points.
// Left, Top, Width and Height are the box around the line.

#include <cstdint>

#include "RectControl.h"

class LineWidget;

class Line : public RectControl {
public:
  Line();

  int32_t X1() const { return x1_; }
  int32_t Y1() const { return y1_; }
  int32_t X2() const { return x2_; }
  int32_t Y2() const { return y2_; }
  void SetX1(int32_t x);
  void SetY1(int32_t y);
  void SetX2(int32_t x);
  void SetY2(int32_t y);
  Color BorderColor() const { return color_; }
  void SetBorderColor(Color color);
  int32_t BorderWidth() const { return width_; }
  void SetBorderWidth(int32_t width);

private:
  friend class LineWidget;
  // Puts the widget around the line.
  void Place();

  int32_t x1_ = 0;
  int32_t y1_ = 0;
  int32_t x2_ = 0;
  int32_t y2_ = 0;
  Color color_;
  int32_t width_ = 1;
};
