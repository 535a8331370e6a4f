/*
 * Fixes the arithmetic and the ownership rules of TPt and TRect. A rectangle holds its corners as
 * shared points, so the tests look not only at coordinates but also at whether two objects share a
 * point or have their own. Rect builds a rectangle from four coordinates and ExpectCorners reads
 * them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "RuntimeException.h"
#include "TPt.h"
#include "TRect.h"

namespace {
std::shared_ptr<TRect> Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  auto r = std::make_shared<TRect>();
  r->Set(x1, y1, x2, y2);
  return r;
}

void ExpectCorners(const TRect& r, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  EXPECT_EQ(r.LeftTop->x, x1);
  EXPECT_EQ(r.LeftTop->y, y1);
  EXPECT_EQ(r.RightBottom->x, x2);
  EXPECT_EQ(r.RightBottom->y, y2);
}
}  // namespace

TEST(TPt, OperatorsMakeNewPointsAndLeaveOperandsAlone) {
  auto a = NewPoint(3, 4);
  auto b = NewPoint(1, 1);
  a->Len();
  auto d = a->Operator_Subtract(b);
  EXPECT_EQ(d->x, 2);
  EXPECT_EQ(d->y, 3);
  // Len was called on a, yet the difference starts with Length 0: a stored length belongs to its
  // own point and is not handed on to results.
  EXPECT_EQ(d->Length, 0);
  EXPECT_EQ(a->x, 3);
  EXPECT_EQ(b->x, 1);
  // In the Right forms the argument is the left operand: b->Operator_SubtractRight(a) is a - b,
  // (3, 4) - (1, 1) = (2, 3).
  auto sr = b->Operator_SubtractRight(a);
  auto ar = b->Operator_AddRight(a);
  EXPECT_EQ(std::make_pair(sr->x, sr->y), std::make_pair(2, 3));
  EXPECT_EQ(std::make_pair(ar->x, ar->y), std::make_pair(4, 5));
  auto wrapped = NewPoint(std::numeric_limits<int32_t>::max(), 0)->Operator_Add(NewPoint(1, 0));
  EXPECT_EQ(wrapped->x, std::numeric_limits<int32_t>::min());
}

TEST(TPt, LenIsKeptUntilComputedAgainAndExactFarAway) {
  auto p = NewPoint(3, 4);
  EXPECT_DOUBLE_EQ(p->Len(), 5.0);
  p->Set(6, 8);
  // Length is only a stored result. Set moves the point but leaves the old 5 in place until Len is
  // called again, so code that reads Length after a move must call Len first.
  EXPECT_DOUBLE_EQ(p->Length, 5.0);
  EXPECT_DOUBLE_EQ(p->Len(), 10.0);
  // 32-bit squares would wrap here.
  p->Set(300000, 400000);
  EXPECT_DOUBLE_EQ(p->Len(), 500000.0);
}

TEST(TPt, NilArgumentsRaise) {
  auto p = NewPoint(1, 1);
  EXPECT_THROW(p->Set(std::shared_ptr<TPt>()), NilObjectException);
  EXPECT_THROW(p->Operator_Add(nullptr), NilObjectException);
}

TEST(TRect, SetFromPointsSharesThemAndMovesThemWhenEnlarged) {
  auto p = NewPoint(0, 0);
  auto q = NewPoint(10, 10);
  TRect r;
  r.Set(p, q);
  // The rectangle took the points themselves, so moving p moves its corner. MakeGreater then
  // writes through the same points: 5 - 12 = -7 and 10 + 12 = 22.
  p->Set(5, 5);
  EXPECT_EQ(r.LeftTop->x, 5);
  r.MakeGreater(12, 12);
  EXPECT_EQ(std::make_pair(p->x, p->y), std::make_pair(-7, -7));
  EXPECT_EQ(std::make_pair(q->x, q->y), std::make_pair(22, 22));
}

TEST(TRect, SetFromRectangleCopiesCoordinates) {
  auto source = Rect(1, 2, 3, 4);
  TRect copy;
  copy.Set(source);
  source->LeftTop->Set(100, 100);
  ExpectCorners(copy, 1, 2, 3, 4);
  EXPECT_NE(copy.LeftTop, source->LeftTop);
}

TEST(TRect, IntersectionUnionAndContainment) {
  // The intersection takes the larger left-top and the smaller right-bottom. For rectangles that
  // do not meet, this gives crossed corners, (20, 20) and (10, 10), and no error or nil.
  ExpectCorners(*Rect(0, 0, 10, 10)->InterRect(Rect(20, 20, 30, 30)), 20, 20, 10, 10);
  ExpectCorners(*Rect(0, 0, 10, 10)->UnionRect(Rect(5, -5, 20, 3)), 0, -5, 20, 10);
  struct Case { std::shared_ptr<TRect> inner, outer; bool inside; };
  for (const Case& c : {Case{Rect(2, 2, 5, 5), Rect(0, 0, 10, 10), true}, Case{Rect(0, 0, 10, 10), Rect(2, 2, 5, 5), false},
                        Case{Rect(0, 0, 10, 10), Rect(0, 0, 10, 10), true}, Case{Rect(0, 0, 10, 5), Rect(0, 0, 10, 10), true}})
    EXPECT_EQ(c.inner->IsInsideRect(c.outer), c.inside);
}

TEST(TRect, SizeAndCornerComparisons) {
  auto a = Rect(0, 0, 10, 5);
  auto b = Rect(20, 20, 30, 25);
  // IsEgalTo compares sizes, both 10 x 5 here, while NotTheSameAs compares corners, so both are
  // true for rectangles of one size in different places.
  EXPECT_TRUE(a->IsEgalTo(b));
  EXPECT_TRUE(a->NotTheSameAs(b));
  EXPECT_FALSE(a->NotTheSameAs(Rect(0, 0, 10, 5)));
  TRect r;
  // SetRect takes a position and a size, unlike Set with its two corners: 5 + 10 = 15 and 6 + 20 =
  // 26.
  r.SetRect(5, 6, 10, 20);
  ExpectCorners(r, 5, 6, 15, 26);
  auto shrunk = Rect(0, 0, 10, 10);
  shrunk->MakeGreater(-3, -3);
  ExpectCorners(*shrunk, 3, 3, 7, 7);
}

TEST(TRect, NewRectangleHasNoCornersUntilCreated) {
  TRect r;
  EXPECT_THROW(r.Width(), NilObjectException);
  r.Create();
  EXPECT_EQ(r.Width(), 0);
  EXPECT_EQ(r.Height(), 0);
}
