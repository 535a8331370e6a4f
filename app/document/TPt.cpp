/*
 * Creates, copies and combines canvas points. The four operators leave both operands untouched and
 * return a new point, while the Set methods change the point in place for all who share it.
 */
#include "TPt.h"

#include <cmath>

#include "Int32Math.h"
#include "RuntimeException.h"

std::shared_ptr<TPt> NewPoint(int32_t x, int32_t y) {
  auto p = std::make_shared<TPt>();
  p->Set(x, y);
  return p;
}

std::shared_ptr<TPt> CopyOf(const std::shared_ptr<TPt>& p) {
  auto copy = std::make_shared<TPt>();
  copy->Set(p);
  return copy;
}

void TPt::Set(int32_t newX, int32_t newY) {
  x = newX;
  y = newY;
}

// Copies coordinates only; the two points stay separate objects.
void TPt::Set(const std::shared_ptr<TPt>& p) {
  const TPt& source = Deref(p);
  Set(source.x, source.y);
}

std::shared_ptr<TPt> TPt::Operator_Subtract(const std::shared_ptr<TPt>& p) const {
  const TPt& right = Deref(p);
  return NewPoint(Int32::Sub(x, right.x), Int32::Sub(y, right.y));
}

std::shared_ptr<TPt> TPt::Operator_Add(const std::shared_ptr<TPt>& p) const {
  const TPt& right = Deref(p);
  return NewPoint(Int32::Add(x, right.x), Int32::Add(y, right.y));
}

// Here p is the left operand: with p at (10, 10) and this point at (3, 4) the result is (7, 6).
std::shared_ptr<TPt> TPt::Operator_SubtractRight(const std::shared_ptr<TPt>& p) const {
  const TPt& left = Deref(p);
  return NewPoint(Int32::Sub(left.x, x), Int32::Sub(left.y, y));
}

std::shared_ptr<TPt> TPt::Operator_AddRight(const std::shared_ptr<TPt>& p) const {
  const TPt& left = Deref(p);
  return NewPoint(Int32::Add(left.x, x), Int32::Add(left.y, y));
}

// For (3, 4) this gives 5. Length is not refreshed when the coordinates change, so call Len again
// after a Set.
double TPt::Len() {
  // In double: squares of far-apart coordinates do not fit in 32 bits.
  const double dx = x;
  const double dy = y;
  Length = std::sqrt(dx * dx + dy * dy);
  return Length;
}
