#pragma once
// A line of static text. It hears the mouse (a label can be a link).

#include <cstdint>
#include <string>

#include "MouseEvents.h"
#include "RectControl.h"

class Label : public RectControl, public MouseEvents {
public:
  Label();

  std::string Text() const;
  void SetText(const std::string& text);
  // 0 left, 1 centred, 2 right.
  int32_t TextAlign() const { return textAlign_; }
  void SetTextAlign(int32_t align);

private:
  int32_t textAlign_ = 0;
};
