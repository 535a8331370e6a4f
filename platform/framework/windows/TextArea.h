#pragma once
// A multi-line text entry. TextChange is raised for every change of the text, also one
// written by code. Tab moves the focus instead of entering a tab.

#include <cstdint>
#include <functional>
#include <string>

#include "RectControl.h"

class TextArea : public RectControl {
public:
  TextArea();

  std::string Text() const;
  void SetText(const std::string& text);
  void SelectAll();
  // The caret, in characters from 0.
  int32_t SelStart() const;
  void SetSelStart(int32_t start);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  // The colour behind the text (white until set).
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color color);

  std::function<void()> TextChange;

private:
  std::string reported_;
  Color backColor_ = Color::FromHex(0xFFFFFF);
};
