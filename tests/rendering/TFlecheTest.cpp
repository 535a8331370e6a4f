/*
 * Pins the arrow figure down at three levels: the points and segments of its outline, its two
 * colours, and the pixels it leaves on a picture. Create lays the figure out from a length, so
 * each test calls it first and sets colour and turn on the result. The last test draws an arrow,
 * then holds the pixels it finds against Reach, which is given only tip, length and turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Picture.h"
#include "Pixels.h"
#include "TFleche.h"

TEST(TFleche, BuildsTheClosedOutlineOfAnArrowOfItsLength) {
  auto arrow = std::make_shared<TFleche>();
  arrow->Create(100);
  // The tip is the origin and the body lies along negative x: barbs 12 either side at -40, the
  // shaft 3 either side from -35 to the tail at -100.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0},    {-40, 12}, {-35, 3},  {-100, 3},
                                                             {-100, 0}, {-100, -3}, {-35, -3}, {-40, -12}};
  ASSERT_EQ(arrow->NbrPt, 8);
  ASSERT_EQ(arrow->Segments().size(), 8u);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::make_pair(arrow->APt[i]->x, arrow->APt[i]->y), expected[i]) << i;
    const FigureSegment& s = arrow->Segments()[i];
    // Wrapping round makes the last segment run from (-40, -12) back to (0, 0), which closes the
    // figure.
    const auto& next = expected[(i + 1) % expected.size()];
    EXPECT_EQ(std::make_pair(s.X1, s.Y1), std::make_pair(float(expected[i].first), float(expected[i].second))) << i;
    EXPECT_EQ(std::make_pair(s.X2, s.Y2), std::make_pair(float(next.first), float(next.second))) << i;
  }
}

TEST(TFleche, IsBlackUntilColouredAndTakesOneColourForFillAndBorder) {
  auto arrow = std::make_shared<TFleche>();
  arrow->Create(50);
  EXPECT_EQ(arrow->FillColor, Color{});
  EXPECT_EQ(arrow->BorderColor, Color{});
  arrow->SetColor(Color::FromHex(0x123456));
  EXPECT_EQ(arrow->FillColor, Color::FromHex(0x123456));
  EXPECT_EQ(arrow->BorderColor, Color::FromHex(0x123456));
}

// Every pixel an arrow changes lies where its reach says it may touch: a surface covered all
// over but for that pixel does not cover the reach. Arrows at several turns, one so short that
// its tail falls inside its head.
TEST(TFleche, ReachHoldsEveryPixelTheArrowDraws) {
  constexpr int32_t kSide = 160;
  const struct {
    int32_t length;
    double degrees;
  } cases[] = {{120, 0}, {120, 30}, {100, 90}, {110, 137.5}, {90, 200}, {75, 301}, {5, 45}, {39, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " at " + std::to_string(c.degrees));
    auto arrow = std::make_shared<TFleche>();
    arrow->Create(c.length);
    arrow->SetColor(Color::FromHex(0x000000));
    arrow->Rotation = c.degrees * 3.14159265358979 / 180;
    TPt tip;
    tip.Set(kSide / 2 + 7, kSide / 2 - 3);
    auto picture = std::make_shared<Picture>(kSide, kSide);
    arrow->DrawWithin(*picture->Graphics(), tip, 0, 0, kSide, kSide);
    const auto reach = TFleche::Reach(tip, c.length, arrow->Rotation);
    const CanvasArea all{0, 0, kSide, kSide};
    int drawn = 0;
    for (int32_t y = 0; y < kSide; ++y)
      for (int32_t x = 0; x < kSide; ++x) {
        if (PixelOf(*picture, x, y) == Color::FromHex(0xFFFFFF)) continue;
        ++drawn;
        CoveredPixels allButIt(CanvasArea{0, 0, kSide, kSide});
        for (int32_t row = 0; row < kSide; ++row) {
          allButIt.Cover(row, 0, row == y ? x : kSide);
          if (row == y) allButIt.Cover(row, x + 1, kSide);
        }
        // Reach is split over two areas. A pixel outside both leaves both covered without it, and
        // only that fails.
        EXPECT_FALSE(allButIt.Covers(reach[0], all) && allButIt.Covers(reach[1], all)) << x << ", " << y;
      }
    // Without a drawn pixel the loop would check nothing and pass.
    EXPECT_GT(drawn, 100);
  }
}
