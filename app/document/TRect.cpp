/*
 * Implements rectangle arithmetic on two corner points. InterRect and UnionRect build new
 * rectangles, while the coordinate setters and MakeGreater write into the existing corner points.
 * Corners start out nil: the setters that write coordinates create them through
 * GiveMissingCorners, whereas the other methods expect them to be there.
 */
#include "TRect.h"

#include <algorithm>

#include "Graphics.h"
#include "Int32Math.h"
#include "RuntimeException.h"

namespace {
// The result owns fresh corners, so changing it does not move the rectangles it was computed from.
std::shared_ptr<TRect> NewRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  auto r = std::make_shared<TRect>();
  r->Set(x1, y1, x2, y2);
  return r;
}
}  // namespace

int32_t TRect::Width() const { return Int32::Sub(Deref(RightBottom).x, Deref(LeftTop).x); }

int32_t TRect::Height() const { return Int32::Sub(Deref(RightBottom).y, Deref(LeftTop).y); }

void TRect::Set(const std::shared_ptr<TPt>& lt, const std::shared_ptr<TPt>& rb) {
  LeftTop = lt;
  RightBottom = rb;
}

void TRect::Set(const std::shared_ptr<TRect>& r) {
  // Has to run before the copy, which writes through both corner pointers.
  GiveMissingCorners();
  const TRect& source = Deref(r);
  LeftTop->Set(source.LeftTop);
  RightBottom->Set(source.RightBottom);
}

// Takes the larger left and top and the smaller right and bottom. Rectangles that do not meet give
// a negative size: (0, 0)-(10, 10) with (20, 0)-(30, 10) yields (20, 0)-(10, 10), width -10.
std::shared_ptr<TRect> TRect::InterRect(const std::shared_ptr<TRect>& r) const {
  const TRect& o = Deref(r);
  const TPt& lt = Deref(LeftTop);
  const TPt& rb = Deref(RightBottom);
  const TPt& olt = Deref(o.LeftTop);
  const TPt& orb = Deref(o.RightBottom);
  return NewRect(std::max(lt.x, olt.x), std::max(lt.y, olt.y), std::min(rb.x, orb.x), std::min(rb.y, orb.y));
}

// A rectangle lies within r exactly when cutting it to r changes nothing: (2, 2)-(5, 5) cut to (0,
// 0)-(10, 10) stays the same.
bool TRect::IsInsideRect(const std::shared_ptr<TRect>& r) const { return !InterRect(r)->DiffersFrom(*this); }

// Covers any gap between the two as well.
std::shared_ptr<TRect> TRect::UnionRect(const std::shared_ptr<TRect>& r) const {
  const TRect& o = Deref(r);
  const TPt& lt = Deref(LeftTop);
  const TPt& rb = Deref(RightBottom);
  const TPt& olt = Deref(o.LeftTop);
  const TPt& orb = Deref(o.RightBottom);
  return NewRect(std::min(lt.x, olt.x), std::min(lt.y, olt.y), std::max(rb.x, orb.x), std::max(rb.y, orb.y));
}

void TRect::FillRect(const std::shared_ptr<Graphics>& g) const {
  Graphics& surface = Deref(g);
  surface.FillRect(Deref(LeftTop).x, Deref(LeftTop).y, Width(), Height());
}

void TRect::Set(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  GiveMissingCorners();
  LeftTop->Set(x1, y1);
  RightBottom->Set(x2, y2);
}

void TRect::Create() { Set(0, 0, 0, 0); }

// Not the opposite of NotTheSameAs: (0, 0)-(4, 4) and (5, 5)-(9, 9) are equal here, yet differ
// there.
bool TRect::IsEgalTo(const std::shared_ptr<TRect>& r) const {
  const TRect& o = Deref(r);
  return Width() == o.Width() && Height() == o.Height();
}

// The right bottom corner is x + w, y + h, so Width and Height give back w and h.
void TRect::SetRect(int32_t x, int32_t y, int32_t w, int32_t h) { Set(x, y, Int32::Add(x, w), Int32::Add(y, h)); }

bool TRect::NotTheSameAs(const std::shared_ptr<TRect>& r) const { return DiffersFrom(Deref(r)); }

// Each side moves, so the width grows by twice dx: (10, 10)-(20, 20) with 2 and 3 becomes (8,
// 7)-(22, 23).
void TRect::MakeGreater(int32_t dx, int32_t dy) {
  TPt& lt = Deref(LeftTop);
  TPt& rb = Deref(RightBottom);
  lt.Set(Int32::Sub(lt.x, dx), Int32::Sub(lt.y, dy));
  rb.Set(Int32::Add(rb.x, dx), Int32::Add(rb.y, dy));
}

// Only nil corners are replaced; existing points keep their identity for those who share them.
void TRect::GiveMissingCorners() {
  if (!LeftTop) LeftTop = std::make_shared<TPt>();
  if (!RightBottom) RightBottom = std::make_shared<TPt>();
}

// Compares coordinates, not pointers, so separate points at the same place count as equal.
bool TRect::DiffersFrom(const TRect& r) const {
  const TPt& lt = Deref(LeftTop);
  const TPt& rb = Deref(RightBottom);
  const TPt& olt = Deref(r.LeftTop);
  const TPt& orb = Deref(r.RightBottom);
  return lt.x != olt.x || lt.y != olt.y || rb.x != orb.x || rb.y != orb.y;
}
