#pragma once
// A multi-line text entry. TextChange is raised for every change of the text, also one
// written by code. Tab moves the focus instead of entering a tab.

#include <functional>
#include <string>

#include "RectControl.h"

class TextArea : public RectControl {
public:
  TextArea();

  std::string Text() const;
  void SetText(const std::string& text);
  void SelectAll();
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  std::function<void()> TextChange;

private:
  std::string reported_;
};
