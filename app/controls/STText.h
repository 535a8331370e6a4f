#pragma once
// A one-line static text that sizes itself to its text: each SetText measures the text in the
// label's font and style and makes the label exactly that large and the control the label
// plus Margin on every side. The other setters change the label only; the size follows at
// the next SetText.

#include <cstdint>
#include <memory>
#include <string>

#include "Color.h"
#include "ContainerControl.h"
#include "Label.h"

class TFont;

class STText : public ContainerControl {
public:
  STText();

  Label& ST() const { return st_; }

  void SetText(const std::string& text);
  void SetText(const std::string& text, const std::shared_ptr<TFont>& font);
  // The text alone, without measuring: a longer text is clipped by the label.
  void ReSetText(const std::string& text);
  void SetTextFont(const std::string& name);
  void SetTextFont(const std::shared_ptr<TFont>& font);
  void SetTextSize(int32_t size);
  void SetTextColor(Color color);
  void SetTextMargin(int32_t margin);
  void SetTextBold(bool bold);
  void SetTextItalic(bool italic);
  void SetTextUnderline(bool underline);
  void SetTextAlign(int32_t alignment);
  // The label stays opaque; kept for the owners that ask.
  void SetTextTransparent(bool transparent);

private:
  void ST_Open();
  void Event_Open();
  void SetSTWhidth();
  void Resize();

  Label& st_;
  int32_t Margin = 1;
};
