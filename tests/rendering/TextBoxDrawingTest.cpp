// The pixels of rendered text boxes: size, fill, outline, corner arcs, margin, vertical offset,
// the circle form and justified lines.

#include <gtest/gtest.h>

#include <algorithm>

#include "RenderingFixtures.h"
#include "TTextAreaPict.h"

namespace {
// Fill and outline are light, so that dark pixels are text.
const Color kFill = Color::FromHex(0xC0F0C0);
const Color kDeco = Color::FromHex(0x80C0FF);
const Color kArrow = Color::FromHex(0xFFC000);
const Color kWhite = Color::FromHex(0xFFFFFF);

struct Box {
  int32_t Form = 0;
  int32_t Width = 100;
  int32_t Size = 12;
  int32_t Margin = 2;
  int32_t Radius = 0;
  int32_t Offset = 0;
  bool WithArrow = false;
  int32_t Justification = 0;
};

std::shared_ptr<TTextAreaPict> Draw(const std::string& text, const Box& b) {
  auto area = std::make_shared<TTextAreaPict>();
  area->Margin = b.Margin;
  area->CornerRadius = b.Radius;
  area->Form = b.Form;
  area->ArrowColor = kArrow;
  area->WithArrow = b.WithArrow;
  area->VerticalOffset = b.Offset;
  area->Init(SystemFont(b.Size), text, b.Width);
  area->Wrap(b.Justification);
  area->DrawText(kFill, b.Margin, kDeco);
  return area;
}

// The lowest row holding a dark pixel between columns x0 and x1 and rows y0 and y1; -1 if none.
int32_t LowestDarkRow(const std::shared_ptr<Picture>& p, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  for (int32_t y = y1; y >= y0; --y)
    for (int32_t x = x0; x <= x1; ++x)
      if (IsDark(PixelAt(p, x, y))) return y;
  return -1;
}

// The first and last columns holding a dark pixel between rows y0 and y1.
std::pair<int32_t, int32_t> DarkColumns(const std::shared_ptr<Picture>& p, int32_t y0, int32_t y1) {
  int32_t first = -1, last = -1;
  for (int32_t x = 0; x < p->Width(); ++x)
    for (int32_t y = y0; y <= y1; ++y)
      if (IsDark(PixelAt(p, x, y))) {
        if (first < 0) first = x;
        last = x;
      }
  return {first, last};
}
}  // namespace

TEST(TextBoxDrawing, RectangleHasItsSizeFillOutlineAndBaselines) {
  const auto area = Draw("H\nH\nH", {});
  const auto& p = area->TextPict;
  ASSERT_EQ(p->Width(), 100);
  ASSERT_EQ(p->Height(), 46);  // 3 lines of 12, margins of 2, and 6
  EXPECT_EQ(area->TextHeight, 36);
  EXPECT_EQ(PixelAt(p, 50, 30), kFill);
  EXPECT_EQ(PixelAt(p, 1, 20), kDeco);
  EXPECT_EQ(PixelAt(p, 98, 20), kDeco);
  EXPECT_EQ(PixelAt(p, 50, 44), kDeco);
  EXPECT_EQ(PixelAt(p, 0, 20), kFill);
  // "H" stands on its baseline: 14, 26 and 38.
  EXPECT_EQ(LowestDarkRow(p, 2, 12, 3, 14), 13);
  EXPECT_EQ(LowestDarkRow(p, 2, 12, 15, 26), 25);
  EXPECT_EQ(LowestDarkRow(p, 2, 12, 27, 40), 37);
}

TEST(TextBoxDrawing, MarginAndVerticalOffsetMoveTheText) {
  struct Case {
    int32_t Margin, Offset, ExpectedHeight, ExpectedBottom;
  };
  for (const Case& c : {Case{10, 0, 38, 21}, Case{2, -5, 22, 8}, Case{2, 4, 22, 17}}) {
    Box b;
    b.Margin = c.Margin;
    b.Offset = c.Offset;
    const auto area = Draw("H", b);
    EXPECT_EQ(area->TextPict->Height(), c.ExpectedHeight) << c.Margin << " " << c.Offset;
    EXPECT_EQ(LowestDarkRow(area->TextPict, c.Margin, c.Margin + 10, 0, c.ExpectedHeight - 3), c.ExpectedBottom)
        << c.Margin << " " << c.Offset;
    EXPECT_LE(DarkColumns(area->TextPict, 0, c.ExpectedHeight - 3).first, c.Margin + 2);
  }
}

TEST(TextBoxDrawing, CornerRadiusRoundsTheOutline) {
  Box square;
  Box round;
  round.Radius = 30;
  EXPECT_EQ(PixelAt(Draw("H\nH", square)->TextPict, 1, 3), kDeco);
  EXPECT_EQ(PixelAt(Draw("H\nH", round)->TextPict, 1, 3), kFill);
  EXPECT_EQ(PixelAt(Draw("H\nH\nH\nH", round)->TextPict, 1, 30), kDeco);  // past the arc, on the straight side
}

TEST(TextBoxDrawing, CircleHoldsTheTextColumnInItsSquare) {
  Box b;
  b.Form = 1;
  b.Width = 60;
  b.Size = 20;
  const auto area = Draw("H\nH\nH\nH", b);
  const auto& p = area->TextPict;
  ASSERT_EQ(p->Width(), 110);  // half-diagonal of 60 x 80 is 50: 2 x 50 + 2 x 2 + 6
  ASSERT_EQ(p->Height(), 110);
  EXPECT_EQ(PixelAt(p, 0, 0), kWhite);
  EXPECT_TRUE(Near(PixelAt(p, 1, 55), kDeco)) << Hex(PixelAt(p, 1, 55));
  // Left-aligned lines start at 27 on baselines 37, 57, 77 and 97.
  EXPECT_EQ(LowestDarkRow(p, 27, 45, 20, 37), 36);
  EXPECT_EQ(LowestDarkRow(p, 27, 45, 80, 97), 96);
  const auto columns = DarkColumns(p, 20, 36);
  EXPECT_GE(columns.first, 27);
  EXPECT_LE(columns.first, 30);

  b.WithArrow = true;
  const auto withArrow = Draw("H", b);
  EXPECT_EQ(PixelAt(withArrow->TextPict, 0, 0), kArrow);
  EXPECT_EQ(PixelAt(withArrow->TextPict, withArrow->TextPict->Width() - 1, 0), kArrow);
}

TEST(TextBoxDrawing, JustifiedLineSpansTheColumn) {
  Box b;
  b.Width = 80;
  b.Margin = 4;
  b.Justification = 3;
  const auto area = Draw("The quick brown fox", b);
  ASSERT_EQ(area->Ligne[0]->Alignement, 3);
  const auto columns = DarkColumns(area->TextPict, 6, 16);
  EXPECT_LE(columns.first, 6);
  EXPECT_GE(columns.second, 80 - 4 - 3);
  EXPECT_LE(columns.second, 80 - 4);
}

// Spreading the spaces keeps the fractions of every word's width and of every gap: a justified
// line with many gaps ends at the right margin, not a few pixels short of it.
TEST(TextBoxDrawing, JustifiedLinesWithManyGapsReachTheRightMargin) {
  const char* const texts[] = {"a b c d e f g h i j k l m n o p q r s t u v w x y z", "il il il il il il il il il il il",
                               "to be or not to be, that is the question"};
  for (const char* text : texts) {
    Box b;
    b.Width = 100;
    b.Margin = 2;
    b.Justification = 3;
    const auto area = Draw(text, b);
    ASSERT_GE(area->Ligne.size(), 2u) << text;
    ASSERT_EQ(area->Ligne[0]->Alignement, 3) << text;
    ASSERT_GE(std::count(area->Ligne[0]->Texte.begin(), area->Ligne[0]->Texte.end(), ' '), 3) << text;
    const auto columns = DarkColumns(area->TextPict, 4, 14);
    // The last glyph's ink stops short of its advance by its side bearing.
    EXPECT_GE(columns.second, 100 - 2 - 4) << text << ": the first line ends at " << columns.second;
    EXPECT_LE(columns.second, 100 - 2) << text;
  }
}

TEST(TextBoxDrawing, EmptyLayoutAndUnknownFormsDrawOnlyWhatTheyShould) {
  TTextAreaPict empty;
  empty.Form = 0;
  empty.Init(SystemFont(12), "", 50);
  empty.DrawText(kFill, 3, kDeco);  // no Wrap: no line at all
  EXPECT_EQ(empty.TextPict->Height(), 12);
  EXPECT_EQ(empty.TextHeight, 0);

  Box other;
  other.Form = 2;
  const auto area = Draw("H", other);
  EXPECT_EQ(area->TextPict->Width(), 100);
  EXPECT_EQ(area->TextPict->Height(), 200);
  EXPECT_EQ(PixelAt(area->TextPict, 50, 5), kWhite);
}

TEST(TextBoxDrawing, FontSizeZeroStepsLinesAtTheDefaultSize) {
  Box b;
  b.Size = 0;
  const auto area = Draw("H\nH", b);
  EXPECT_EQ(area->TextPict->Height(), 34);  // 2 lines of 12, margins of 2, and 6
  EXPECT_EQ(LowestDarkRow(area->TextPict, 2, 12, 15, 26), 25);
}
