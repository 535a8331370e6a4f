#pragma once
// What the dialogs' tests share: the program's file types, application object and English
// texts made once for the executable, modal windows driven by steps (ModalSteps.h), clicks on
// marks and list cells, and a document on the main window.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "MW.h"
#include "ModalSteps.h"
#include "Pixels.h"

class Picture;
class Window;

// Clicks near the left edge of a control, where a radio button's or check box's mark is.
void ClickMark(class RectControl& control);

// How many pixels of the picture have that colour, within a tolerance per channel.
int32_t CountOf(const Picture& picture, Color colour, int32_t tolerance = 0);

class ListBox;
// Clicks the middle of a cell of the list; a row at or beyond the last one is clicked where it
// would lie.
void ClickCell(ListBox& list, int32_t row, int32_t column);
// Types into the cell's editor, which a click on an editable cell opened, and presses Return.
void TypeIntoCell(ListBox& list, const std::string& text);

class MW;
class TAnnoted;
class TFont;
class TIndicatorsParameters;

// A font and a style made in code.
std::shared_ptr<TFont> MakeFont(const std::string& name, int32_t size, bool bold = false, bool italic = false,
                                bool underline = false, Color colour = {});
std::shared_ptr<TIndicatorsParameters> MakeStyle(Color box, Color deco, Color text, int32_t form, bool arrow,
                                                 const std::shared_ptr<TFont>& font);

// A document on the main window: a 300 x 200 picture of one colour, the default font and
// style, one layer, no annotation; unchanged. The tests add what they need and call Show.
class DocumentOnMainWindow : public ::testing::Test {
protected:
  static constexpr Color kPicture = Color::FromHex(0x3060A0);

  void SetUp() override;
  void TearDown() override;
  // Shows the document on the canvas, as opening it would.
  void Show();
  // Adds an annotation of that style (-1 the default) to layer `layer`, its box centred at
  // (x, y).
  void AddAnnotation(int32_t style, int32_t layer, int32_t x, int32_t y, const std::string& text = "Note");
  // The canvas's pixels, as the screen shows them.
  std::shared_ptr<Picture> CanvasPicture() const;

  TAnnoted& doc() const;
  MW& main = MW::Instance();
};
