// The picture slider: the value under its pointer, moved by the mouse and by "+" and "-".

#include <gtest/gtest.h>

#include <QTest>

#include "CSliderH.h"
#include "ControlsFixture.h"

namespace {
// Pairs the test fixture with a shown window holding the slider. The handler is attached after the
// base has opened and shown the window, so `reported` holds nothing from the opening itself.
class Slider : public ::testing::Test, public ControlOnWindow<CSliderH> {
protected:
  Slider() : ControlOnWindow<CSliderH>("CSliderH1") {
    control.ValueChanged = [this](double value) { reported.push_back(value); };
  }

  // A track 300 pixels wide whose values are its pixel positions.
  void PixelRange() { control.Resize(300, 0, 300, " pixels", 10, 1, Color::FromHex(0x7F7F7F)); }

  void Click(int32_t x) {
    QTest::mousePress(control.Cnvs().Widget(), Qt::LeftButton, {}, QPoint(x, 5));
    QTest::mouseRelease(control.Cnvs().Widget(), Qt::LeftButton, {}, QPoint(x, 5));
  }

  // The pending events are run so that the slider knows the mouse is over it before a key is sent.
  void PointAtSlider() {
    QTest::mouseMove(control.Cnvs().Widget(), QPoint(5, 5));
    QApplication::processEvents();
  }

  void Key(const char* key) { QTest::keyClicks(control.Cnvs().Widget(), key); }
};
}  // namespace

// Without a Resize there is no track, so clicks and keys must leave the value at 0 and call no
// handler.
TEST_F(Slider, ShowsAndReportsNothingBeforeResize) {
  Click(100);
  PointAtSlider();
  Key("+");
  EXPECT_TRUE(reported.empty());
  EXPECT_DOUBLE_EQ(control.GetValue(), 0);
}

// The second, identical Resize must not report 20 again. The canvas sits 3 pixels in from each
// side, hence 308 + 6 = 314.
TEST_F(Slider, ResizeReportsTheMinimumOnceAndLaysTheSliderOut) {
  control.Resize(300, 20, 800, " pixels", 10, 1, Color::FromHex(0x7F7F7F));
  control.Resize(300, 20, 800, " pixels", 10, 1, Color::FromHex(0x7F7F7F));
  EXPECT_EQ(reported, (std::vector<double>{20}));
  EXPECT_EQ(control.Cnvs().Left(), 3);
  EXPECT_EQ(control.Cnvs().Width(), 308);
  EXPECT_EQ(control.Width(), 314);
  EXPECT_EQ(control.Height(), control.Cnvs().Height() + 6);
}

TEST_F(Slider, AClickOrDragPutsThePointerUnderTheMouseWithinTheTrack) {
  PixelRange();
  // The track starts 8 pixels into the canvas, so x 158 gives 158 - 8 = 150. Positions before 8
  // are held at 0 and those past 308 at 300.
  const std::pair<int32_t, double> clicks[] = {{5, 0}, {8, 0}, {158, 150}, {305, 297}, {308, 300}, {400, 300}};
  for (const auto& [x, value] : clicks) {
    Click(x);
    EXPECT_DOUBLE_EQ(control.GetValue(), value) << "x " << x;
  }
  // A drag follows the mouse while the button is down: it ends at x 108, which is 108 - 8 = 100.
  QTest::mousePress(control.Cnvs().Widget(), Qt::LeftButton, {}, QPoint(58, 5));
  QTest::mouseMove(control.Cnvs().Widget(), QPoint(108, 7));
  QTest::mouseRelease(control.Cnvs().Widget(), Qt::LeftButton, {}, QPoint(108, 7));
  EXPECT_DOUBLE_EQ(control.GetValue(), 100);
}

TEST_F(Slider, PlusAndMinusMoveThePointerOneTickWhileTheMouseIsOverIt) {
  PixelRange();
  PointAtSlider();
  struct Step {
    int32_t From;
    const char* Key;
    double To;
  };
  // With 10 divisions over 300 pixels the ticks lie 30 apart. From 21, "+" goes to the tick at 30,
  // but 22 is close enough to count as being on it already, so it goes on to 60. At either end the
  // value stays, and "x" is ignored.
  const Step steps[] = {{0, "+", 30},  {21, "+", 30}, {22, "+", 60}, {300, "+", 300},
                        {60, "-", 30}, {45, "-", 30}, {0, "-", 0},   {150, "x", 150}};
  for (const Step& s : steps) {
    control.SetValue(s.From);
    Key(s.Key);
    EXPECT_DOUBLE_EQ(control.GetValue(), s.To) << s.Key << " from " << s.From;
  }
}

TEST_F(Slider, KeysDoNothingWhileTheMouseIsElsewhere) {
  PixelRange();
  PointAtSlider();
  // The mouse first enters the slider and then leaves it, so it is the leaving that must turn the
  // keys off.
  QTest::mouseMove(window.ContentWidget(), QPoint(590, 390));
  QApplication::processEvents();
  control.SetValue(60);
  Key("+");
  EXPECT_DOUBLE_EQ(control.GetValue(), 60);
}

TEST_F(Slider, TheValueShownIsTheOneUnderThePointer) {
  control.Resize(300, 0, 800, " pixels", 10, 1, Color::FromHex(0x7F7F7F));
  // 150 * 300 / 800 = 56.25 becomes pixel 56, and 56 * 800 / 300 = 149.33 becomes 149. The value
  // is thus read back from the pixel, and the Refresh below must not report it a second time.
  control.SetValue(150);  // the pointer lands on pixel 56, which stands for 149
  EXPECT_DOUBLE_EQ(control.GetValue(), 149);
  control.Refresh();
  EXPECT_EQ(reported, (std::vector<double>{0, 149}));
}

TEST_F(Slider, ADecimalSliderReportsRealValues) {
  control.Resize(300, 0.0, 1.5, "mm", 10, 0);
  // 0.75 is half of 1.5 and so falls exactly on pixel 150, which leaves no rounding to allow for.
  // The last argument of Resize is 0 here and 1 in the whole-number tests.
  control.SetValue(0.75);
  EXPECT_DOUBLE_EQ(control.GetValue(), 0.75);
  EXPECT_EQ(reported, (std::vector<double>{0, 0.75}));
}
