/*
 * Holds the colours and border width that the friend class RectangleWidget reads when it paints,
 * so a change must go through the setters to be seen.
 */
#pragma once
// A filled rectangle with a border, such as a colour swatch.

#include <cstdint>

#include "MouseEvents.h"
#include "RectControl.h"

class RectangleWidget;

class Rectangle : public RectControl, public MouseEvents {
public:
  Rectangle();

  Color FillColor() const { return fillColor_; }
  void SetFillColor(Color color);
  int32_t BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int32_t width);
  Color BorderColor() const { return borderColor_; }
  void SetBorderColor(Color color);

private:
  friend class RectangleWidget;

  Color fillColor_ = Color::FromHex(0xFFFFFF);
  Color borderColor_;
  // In pixels; a negative width is kept but painted as 0.
  int32_t borderWidth_ = 1;
};
