#pragma once
// A one-line text entry. TextChange is raised for every change of the text, also one written
// by code.

#include <cstdint>
#include <functional>
#include <string>

#include "RectControl.h"

class TextField : public RectControl {
public:
  TextField();

  std::string Text() const;
  void SetText(const std::string& text);
  // Caret and selection, in characters from 0.
  int32_t SelStart() const;
  void SetSelStart(int32_t start);
  int32_t SelLength() const;
  void SetSelLength(int32_t length);
  void SelectAll();
  // 0 default, 1 left, 2 centred, 3 right.
  int32_t Alignment() const { return alignment_; }
  void SetAlignment(int32_t alignment);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  void SetBackColor(Color color);

  std::function<void()> TextChange;

private:
  int32_t alignment_ = 0;
};
