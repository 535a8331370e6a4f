#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TFleche.h"

TEST(TFleche, BuildsTheClosedOutlineOfAnArrowOfItsLength) {
  auto arrow = std::make_shared<TFleche>();
  arrow->Create(100);
  const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0},    {-40, 12}, {-35, 3},  {-100, 3},
                                                             {-100, 0}, {-100, -3}, {-35, -3}, {-40, -12}};
  ASSERT_EQ(arrow->NbrPt, 8);
  ASSERT_EQ(arrow->Segments().size(), 8u);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::make_pair(arrow->APt[i]->x, arrow->APt[i]->y), expected[i]) << i;
    const FigureSegment& s = arrow->Segments()[i];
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
