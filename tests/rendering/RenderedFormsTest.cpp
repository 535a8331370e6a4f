// The budget of rendered forms: what overlays keep is let go, least recently drawn first, once
// the total goes beyond the budget.

#include <gtest/gtest.h>

#include <vector>

#include "RenderedForms.h"

TEST(RenderedForms, LetsGoOfTheLeastRecentlyDrawnBeyondTheBudget) {
  const int64_t quarter = RenderedForms::kBudgetBytes / 4;
  const int64_t before = RenderedForms::KeptBytes();
  int owners[6];
  std::vector<int> released;
  const auto keep = [&](int i) { RenderedForms::Keep(&owners[i], quarter, [&released, i] { released.push_back(i); }); };
  for (int i = 0; i < 4; ++i) keep(i);
  EXPECT_TRUE(released.empty());
  keep(0);  // drawn again: now the most recent
  keep(4);
  keep(5);
  EXPECT_EQ(released, (std::vector<int>{1, 2}));
  EXPECT_LE(RenderedForms::KeptBytes(), RenderedForms::kBudgetBytes);
  for (int& owner : owners) RenderedForms::Forget(&owner);
  EXPECT_EQ(RenderedForms::KeptBytes(), before);
}
