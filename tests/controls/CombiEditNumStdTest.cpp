// The labelled spin field: its layouts, its arrows and its one value event; and the
// self-sizing legend it is made with.

#include <gtest/gtest.h>

#include <QTest>

#include "CombiEditNumStd.h"
#include "ControlsFixture.h"
#include "Graphics.h"
#include "Int32Math.h"
#include "PaintSurface.h"
#include "STText.h"

namespace {
// Holds a control's place and size as one value, so that a layout is compared in one step and a
// mismatch prints all four numbers through the operator below.
struct Box {
  int32_t Left, Top, Width, Height;
  friend bool operator==(const Box&, const Box&) = default;
};

Box BoxOf(const RectControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.Left << ", " << b.Top << ") " << b.Width << " x " << b.Height;
}

// Collects what the field reports once the window is open. LayOut must be called before a test
// relies on the places of the children.
class SpinField : public ::testing::Test, public ControlOnWindow<CombiEditNumStd> {
protected:
  SpinField() : ControlOnWindow<CombiEditNumStd>("CombiEditNumStdSize") {
    control.CValueChanged = [this](double value) { reported.push_back(value); };
  }

  // Lays out with a legend of the given size, as a measured text would have.
  void LayOut(int32_t dispoLeg, int32_t dispoArrow, int32_t legendWidth, int32_t legendHeight) {
    // The placements and the legend's size are set before Resize, because Resize works out every
    // position from them. The legend's size is given outright, so the expected numbers don't
    // depend on how a text measures.
    control.DispoLeg = dispoLeg;
    control.DispoArrow = dispoArrow;
    control.STTextC().SetWidth(legendWidth);
    control.STTextC().SetHeight(legendHeight);
    control.Resize(3, 30, Color::FromHex(0x7F7F7F));
  }
};

// One row of the layout table: the two placements and the legend's width go in, the three
// children's boxes and the control's own size come out.
struct Layout {
  int32_t DispoLeg, DispoArrow, LegendWidth;
  Box Legend, Field, Arrows;
  int32_t Width, Height;
};
}  // namespace

// The field of Resize(3, 30, ...) is 40 x 31 with the tests' font; the arrows are 11 x 23.
TEST_F(SpinField, EachLegendAndArrowPlacementLaysTheChildrenOut) {
  // Legend placements are 0 above, 1 left, 2 right and 3 below; arrows are 0 right and 1 left. In
  // the first row the field starts at 4 + 15 = 19, under the legend, and at 7 + 11 + 3 = 21, past
  // the arrows. Beside the field, a legend 15 high is centred at 4 + (31 - 15) / 2 = 12, and the
  // arrows at 4 + (31 - 23) / 2 = 8.
  const Layout layouts[] = {
      {0, 1, 25, {18, 4, 25, 15}, {21, 19, 40, 31}, {7, 23, 11, 23}, 71, 55},
      {0, 1, 80, {4, 4, 80, 15}, {31, 19, 40, 31}, {17, 23, 11, 23}, 94, 55},
      {0, 0, 25, {18, 4, 25, 15}, {4, 19, 40, 31}, {44, 23, 11, 23}, 71, 55},
      {3, 0, 25, {18, 35, 25, 15}, {4, 4, 40, 31}, {44, 8, 11, 23}, 71, 55},
      {1, 0, 150, {4, 12, 150, 15}, {154, 4, 40, 31}, {194, 8, 11, 23}, 214, 39},
      {2, 0, 150, {64, 12, 150, 15}, {21, 4, 40, 31}, {7, 8, 11, 23}, 219, 39},
  };
  // All rows run on the same control, so each Resize must also undo the placement left by the row
  // before it.
  for (const Layout& l : layouts) {
    LayOut(l.DispoLeg, l.DispoArrow, l.LegendWidth, 15);
    const std::string layout = "legend " + std::to_string(l.DispoLeg) + ", arrows " + std::to_string(l.DispoArrow);
    EXPECT_EQ(BoxOf(control.STTextC()), l.Legend) << layout;
    EXPECT_EQ(BoxOf(control.EditNumC()), l.Field) << layout;
    EXPECT_EQ(BoxOf(control.ArrowUDC()), l.Arrows) << layout;
    EXPECT_EQ(control.Width(), l.Width) << layout;
    EXPECT_EQ(control.Height(), l.Height) << layout;
    EXPECT_TRUE(control.EditNumC().Visible() && control.STTextC().Visible() && control.ArrowUDC().Visible());
  }
}

TEST_F(SpinField, TheOutlineIsDrawnRoundTheLaidOutControl) {
  LayOut(0, 1, 25, 15);
  const QImage& drawn = control.Backing().Image();
  // The middle of the top edge lies on the outline and the centre of the control does not, so the
  // first pixel must have some opacity and the second none.
  EXPECT_GT(qAlpha(drawn.pixel(control.Width() / 2, 0)), 0);
  EXPECT_EQ(qAlpha(drawn.pixel(control.Width() / 2, control.Height() / 2)), 0);
  // A Resize without a colour must also remove the outline drawn by the earlier one.
  control.Resize(3, 30);
  EXPECT_EQ(qAlpha(control.Backing().Image().pixel(control.Width() / 2, 0)), 0);
}

TEST_F(SpinField, ArrowsStepTheFieldWithinItsLimitsAndReportOnlyNewValues) {
  LayOut(0, 1, 25, 15);
  // SetValue is not reported, so 199 is absent from the expected events.
  control.SetValue(int32_t{199});
  control.SetMinValue(int32_t{5});
  control.SetMaxValue(int32_t{200});
  control.SetStep(int32_t{1});
  // The click near the top of the arrows raises 199 to 200. PushUp then meets the maximum and
  // reports nothing, and PushDown returns to 199, which leaves two events for three actions.
  QTest::mouseClick(control.ArrowUDC().Widget()->childAt(5, 5), Qt::LeftButton);
  control.ArrowUDC().PushUp();
  control.ArrowUDC().PushDown();
  EXPECT_EQ(control.EditNumC().EF().Text(), "199");
  EXPECT_EQ(reported, (std::vector<double>{200, 199}));
}

TEST_F(SpinField, TypingIsReportedAndSetValueIsNot) {
  LayOut(0, 1, 25, 15);
  control.SetValue(int32_t{12});
  // Selecting everything makes the first key replace the 12 instead of adding to it.
  control.EditNumC().EF().SelectAll();
  QTest::keyClicks(control.EditNumC().EF().Widget(), "18");
  control.SetValue(int32_t{40});
  // Each key gives an event with the number as it then stands: 1 after the first key, 18 after the
  // second. Neither SetValue call adds one.
  EXPECT_EQ(reported, (std::vector<double>{1, 18}));
  EXPECT_DOUBLE_EQ(control.GetValue(), 40);
}

TEST_F(SpinField, AMaskGivenWithAValueAppliesFromTheNextWrittenValue) {
  // The value given together with the mask is still written plainly as "2.5". The step to 3 is the
  // next value written, and it takes the two decimals of the mask.
  control.SetValue(2.5, "###.00");
  EXPECT_EQ(control.EditNumC().EF().Text(), "2.5");
  control.SetStep(0.5);
  control.ArrowUDC().PushUp();
  EXPECT_EQ(control.EditNumC().EF().Text(), "3.00");
}

namespace {
class SelfSizingText : public ::testing::Test, public ControlOnWindow<STText> {
protected:
  SelfSizingText() : ControlOnWindow<STText>("STTextC") {}
};
}  // namespace

// Checks the label's size against the text measured with the control's own Graphics, then the
// control's size as the label plus a margin of 3 on each side, 6 in all.
TEST_F(SelfSizingText, SetTextMakesLabelAndControlAsLargeAsTheText) {
  control.SetTextMargin(3);
  control.SetText("Size");
  Graphics& g = *control.Graphics();
  // The expected widths are measured at this size, so it must be set before StringWidth is asked.
  g.TextSize = 12;
  EXPECT_EQ(control.ST().Width(), ToPixel(g.StringWidth("Size")));
  EXPECT_EQ(control.ST().Height(), g.TextHeight());
  EXPECT_EQ(BoxOf(control), (Box{control.Left(), control.Top(), control.ST().Width() + 6, control.ST().Height() + 6}));
  EXPECT_EQ(control.ST().Left(), 3);

  const int32_t plainWidth = control.ST().Width();
  control.SetTextBold(true);
  EXPECT_EQ(control.ST().Width(), plainWidth) << "the size follows at the next SetText only";
  control.SetText("Size");
  // Bold is set on the Graphics before measuring, so the expected width is that of the bold text.
  // The label gets a further 0.3 of the text height on top of it.
  g.Bold = true;
  EXPECT_EQ(control.ST().Width(), ToPixel(g.StringWidth("Size") + 0.3 * g.TextHeight()));

  // An empty text has no width, so what remains of the control is its two margins, 3 + 3 = 6.
  control.SetText("");
  EXPECT_EQ(control.ST().Width(), 0);
  EXPECT_EQ(control.Width(), 6);
}
