#pragma once
// An axis-parallel rectangle given by two corner points, not normalised: Width and Height may
// be zero or negative. The corners are shared point objects: Set(TPt, TPt) keeps the very
// points given, and the setters that write coordinates move those points for every holder.

#include <cstdint>
#include <memory>

#include "TPt.h"

class Graphics;

class TRect {
public:
  std::shared_ptr<TPt> LeftTop;
  std::shared_ptr<TPt> RightBottom;

  int32_t Width() const;
  int32_t Height() const;
  // Shares lt and rb; a nil argument leaves that corner nil.
  void Set(const std::shared_ptr<TPt>& lt, const std::shared_ptr<TPt>& rb);
  // Copies r's corner coordinates into this rectangle's own corner points.
  void Set(const std::shared_ptr<TRect>& r);
  // The overlap of both, with new corners; there is no emptiness test.
  std::shared_ptr<TRect> InterRect(const std::shared_ptr<TRect>& r) const;
  // Whether this rectangle lies within r, edges included.
  bool IsInsideRect(const std::shared_ptr<TRect>& r) const;
  // The bounding rectangle of both, with new corners.
  std::shared_ptr<TRect> UnionRect(const std::shared_ptr<TRect>& r) const;
  // Fills the rectangle in g's current fore colour.
  void FillRect(const std::shared_ptr<Graphics>& g) const;
  void Set(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Both corners at (0, 0).
  void Create();
  // Same width and height; positions are not compared.
  bool IsEgalTo(const std::shared_ptr<TRect>& r) const;
  void SetRect(int32_t x, int32_t y, int32_t w, int32_t h);
  // Whether any corner coordinate differs from r's.
  bool NotTheSameAs(const std::shared_ptr<TRect>& r) const;
  // Moves each corner outwards by dx, dy (inwards for negative amounts).
  void MakeGreater(int32_t dx, int32_t dy);

private:
  void GiveMissingCorners();
  bool DiffersFrom(const TRect& r) const;
};
