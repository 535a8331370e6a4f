/*
 * Checks the font list's first entry and its bounds at both ends; it passes only where the DejaVu
 * Sans family is installed.
 */
#include <gtest/gtest.h>

#include "RuntimeException.h"
#include "SystemFont.h"

TEST(SystemFont, TheFontListStartsWithSystemAndHoldsTheInstalledFamilies) {
  ASSERT_GE(FontCount(), 2);
  EXPECT_EQ(Font(0), "System");
  bool dejaVu = false;
  for (int32_t i = 1; i < FontCount(); ++i) dejaVu = dejaVu || Font(i) == "DejaVu Sans";
  EXPECT_TRUE(dejaVu);
  EXPECT_THROW(Font(FontCount()), OutOfBoundsException);
  EXPECT_THROW(Font(-1), OutOfBoundsException);
}
