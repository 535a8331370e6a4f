#pragma once
// The style list: the document's default style and its extra styles, each with its index, its
// font name drawn in the style's font and text colour (at 20 pixels), and a small drawing of
// its box (square or round, background and decoration colours) and arrow. Each row keeps what
// the painting needs in its cells: shown columns 0 to 2, hidden columns 3 to 8, colours as
// "red;green;blue" cell tags. Shown modally by the main window.

#include <cstdint>
#include <string>

#include "GereWindow.h"

class WGereStyles : public GereWindow {
public:
  // The single window, made hidden on first use and never destroyed.
  static WGereStyles& Instance();

  // The extra style whose row was clicked last (row - 1), -1 for none.
  int32_t StyleIndex() const { return ChosenIndex(); }

  ListBox& LBStyle() const { return List(); }
  PushButton& PBAddStyle() const { return Add(); }

private:
  WGereStyles();
  std::string WindowTitle() const override;
  void SetHeadings(ListBox& list) override;
  void FillRows(ListBox& list, const TAnnoted& doc) override;
  bool LBStyle_CellTextPaint(Graphics& g, int32_t row, int32_t column, int32_t x, int32_t y);
  bool LBStyle_CellBackgroundPaint(Graphics& g, int32_t row, int32_t column);
};
