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
  // How every line is placed across the area: 0 the default (left), 1 left, 2 centred, 3 right.
  int32_t Alignment() const { return alignment_; }
  void SetAlignment(int32_t alignment);
  // Whether a scroll bar shows when the text goes beyond the area (both do until set).
  void SetScrollbarVertical(bool shown);
  void SetScrollbarHorizontal(bool shown);

  std::function<void()> TextChange;

private:
  std::string reported_;
  Color backColor_ = Color::FromHex(0xFFFFFF);
  int32_t alignment_ = 0;
};
