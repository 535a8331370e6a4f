#pragma once
// A framed caption around controls added inside it. Their positions stay in the coordinates
// of the window around the group box.

#include <string>

#include "RectControl.h"

class GroupBox : public RectControl {
public:
  GroupBox();

  std::string Caption() const;
  void SetCaption(const std::string& caption);
};
