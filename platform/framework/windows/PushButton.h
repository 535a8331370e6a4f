#pragma once
// A push button. The Default button answers Return and the Cancel button Escape, as a click.

#include <functional>
#include <string>

#include "RectControl.h"

class PushButton : public RectControl {
public:
  PushButton();

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool isCancel) { cancel_ = isCancel; }

  // Clicks the button as the user does.
  void Push();

  std::function<void()> Action;

private:
  bool default_ = false;
  bool cancel_ = false;
};
