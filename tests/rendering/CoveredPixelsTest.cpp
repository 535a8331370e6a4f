// What later drawing covers whole: spans joined as they are added, rows kept apart, outlines.

#include <gtest/gtest.h>

#include "CoveredPixels.h"

TEST(CoveredPixels, SpansAddedJoinAndAreAskedWhole) {
  CoveredPixels covered(CanvasArea{0, 0, 100, 10});
  covered.Cover(3, 10, 20);
  covered.Cover(3, 30, 40);
  struct Case {
    int64_t left, right;
    bool covers;
  } before[] = {{10, 20, true}, {12, 18, true}, {9, 20, false}, {10, 21, false}, {15, 35, false}, {30, 40, true}};
  for (const Case& c : before) EXPECT_EQ(covered.Covers(CanvasArea{c.left, 3, c.right, 4}), c.covers) << c.left << ".." << c.right;
  // One that touches both joins them; one inside another changes nothing.
  covered.Cover(3, 20, 30);
  covered.Cover(3, 12, 14);
  EXPECT_TRUE(covered.Covers(CanvasArea{10, 3, 40, 4}));
  EXPECT_FALSE(covered.Covers(CanvasArea{10, 3, 41, 4}));
  EXPECT_FALSE(covered.Covers(CanvasArea{10, 3, 40, 5}));
  // Outside the area kept counts as covered, inside nothing else is.
  EXPECT_TRUE(covered.Covers(CanvasArea{-50, 3, 0, 4}));
  EXPECT_TRUE(covered.Covers(CanvasArea{100, 0, 200, 10}));
  EXPECT_FALSE(covered.Covers(CanvasArea{-50, 3, 1, 4}));
}

TEST(CoveredPixels, PixelsOutsideTheAreaKeptCountAsCovered) {
  CoveredPixels band(CanvasArea{10, 64, 50, 128});
  for (int64_t row = 64; row < 128; ++row) band.Cover(row, 0, 50);
  EXPECT_TRUE(band.Covers(CanvasArea{0, 0, 60, 200}));
  EXPECT_FALSE(CoveredPixels(CanvasArea{10, 64, 50, 128}).Covers(CanvasArea{0, 127, 11, 128}));
  EXPECT_TRUE(CoveredPixels(CanvasArea{10, 64, 50, 128}).Covers(CanvasArea{0, 127, 10, 128}));
}

TEST(CoveredPixels, AnOutlineIsCoveredWhenEveryPixelItTouchesIs) {
  // A diamond about (20, 20) reaching 10 pixels each way.
  const CoveredPixels::Outline diamond{{{20, 10}, {30, 20}, {20, 30}, {10, 20}}};
  const CanvasArea all{0, 0, 100, 100};
  CoveredPixels covered(CanvasArea{0, 0, 100, 100});
  // Each row covered as far as the diamond reaches within it, less the pixel at its right end.
  for (int64_t row = 10; row < 30; ++row) {
    const int64_t reach = 10 - std::min(row - 10, 29 - row);
    covered.Cover(row, 10 + reach, 30 - reach);
  }
  EXPECT_FALSE(covered.Covers(diamond, all));
  // Its tips touch the rows and columns they lie on the edge of.
  for (int64_t row = 10; row < 30; ++row) covered.Cover(row, 0, 40);
  EXPECT_FALSE(covered.Covers(diamond, all));
  covered.Cover(30, 20, 21);
  EXPECT_TRUE(covered.Covers(diamond, all));
  // Within an area the rest is not asked.
  EXPECT_TRUE(CoveredPixels(CanvasArea{0, 0, 100, 100}).Covers(diamond, CanvasArea{50, 50, 100, 100}));
  EXPECT_FALSE(CoveredPixels(CanvasArea{0, 0, 100, 100}).Covers(diamond, CanvasArea{0, 0, 21, 21}));
}
