#pragma once
// The pixels of a surface that opaque drawing covers whole. Built by walking a drawing order
// backwards, it tells which parts would be hidden by what is drawn over them afterwards, so
// that those are neither rendered nor drawn: what the surface shows stays the same to the
// pixel. Every question is answered conservatively: a pixel is covered only when it certainly
// is, and a shape reaches every pixel it might touch.
//
// Rows keep the covered runs as sorted, separate spans, so its memory follows the shapes added,
// not the surface's size. Pixels answer for themselves alone: a part of the surface can be
// asked apart from the others, on a thread of its own.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "CanvasArea.h"

class CoveredPixels {
public:
  // A point of a shape's outline, in surface pixels.
  struct Spot {
    double X = 0;
    double Y = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
  };
  // A convex quadrilateral, its corners in order either way round.
  using Outline = std::array<Spot, 4>;

  // The pixels of an area of a surface; the pixels outside it count as covered.
  explicit CoveredPixels(const CanvasArea& kept);

  // Whether every pixel of the area is covered.
  bool Covers(const CanvasArea& area) const;
  // Whether every pixel that the outline touches inside the area is covered.
  bool Covers(const Outline& outline, const CanvasArea& within) const;
  // Marks covered the pixels from column `from` to column `to` - 1 of a row.
  void Cover(int64_t row, int64_t from, int64_t to);

private:
  using Span = std::pair<int32_t, int32_t>;  // columns from .. to - 1
  bool RowCovers(int64_t row, int64_t from, int64_t to) const;
  // The part of the area among the pixels kept.
  CanvasArea Kept(const CanvasArea& area) const;

  CanvasArea kept_;
  std::vector<std::vector<Span>> rows_;
};
