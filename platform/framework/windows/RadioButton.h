#pragma once
// A radio button. The radio buttons of one group box (or those directly on one window or
// container) are exclusive. Action is raised only for the button that the user selects;
// setting Value by code raises nothing.

#include <functional>
#include <string>

#include "RectControl.h"

class RadioButton : public RectControl {
public:
  RadioButton();

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Value() const;
  void SetValue(bool value);

  std::function<void()> Action;

private:
  bool settingValue_ = false;
};
