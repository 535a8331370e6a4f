#pragma once
// A check box. Action reports the user's clicks only: setting Value by code raises nothing.

#include <functional>
#include <string>

#include "RectControl.h"

class CheckBox : public RectControl {
public:
  CheckBox();

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Value() const;
  void SetValue(bool value);

  std::function<void()> Action;
};
