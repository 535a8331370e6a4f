#pragma once
// The font list: the document's default font and its extra fonts, each with its index, its
// name drawn in its own face (at 16 pixels, black) and its size, with bold, italic and
// underline. Shown modally by the main window.

#include <cstdint>
#include <string>

#include "GereWindow.h"

class WGereFonts : public GereWindow {
public:
  // The single window, made hidden on first use and never destroyed.
  static WGereFonts& Instance();

  // The extra font whose row was clicked last (row - 1), -1 for none.
  int32_t FontIndex() const { return ChosenIndex(); }

  ListBox& LBFonts() const { return List(); }
  PushButton& PBAddFont() const { return Add(); }

private:
  WGereFonts();
  std::string WindowTitle() const override;
  void SetHeadings(ListBox& list) override;
  void FillRows(ListBox& list, const TAnnoted& doc) override;
  bool LBFonts_CellTextPaint(Graphics& g, int32_t row, int32_t column, int32_t x, int32_t y);
};
