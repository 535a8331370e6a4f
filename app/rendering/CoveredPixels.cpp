/*
 * Keeps, for each row of the kept area, the covered columns as sorted runs with a gap between
 * neighbours. Cover maintains that form by merging runs that overlap or touch, and RowCovers
 * depends on it: a range is covered only if one single run holds it. Both Covers questions cut
 * their shape to the kept area and then ask RowCovers row by row, stopping at the first gap.
 * Nothing here locks, so Cover must not run while another thread uses the same object.
 */
#include "CoveredPixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// An edge of an outline, as a function of y over the rows it spans.
struct Edge {
  double Top, Bottom;  // Top <= Bottom
  double XAtTop;
  double Slope;        // dx / dy; 0 for a level edge, which spans from XAtTop to XAtTop + Run
  double Run;

  // Puts the upper point first, so Top <= Bottom holds. From (0, 0) to (4, 8) the slope is 0.5; a
  // level edge would divide by zero and keeps its width in Run, which may be negative.
  static Edge Between(const CoveredPixels::Spot& p, const CoveredPixels::Spot& q) {
    const CoveredPixels::Spot& a = p.Y <= q.Y ? p : q;
    const CoveredPixels::Spot& b = p.Y <= q.Y ? q : p;
    const double dy = b.Y - a.Y;
    return dy > 0 ? Edge{a.Y, b.Y, a.X, (b.X - a.X) / dy, 0} : Edge{a.Y, b.Y, a.X, 0, b.X - a.X};
  }

  // Widens [low, high] by where the edge runs within the rows y0 .. y1.
  void ReachInRows(double y0, double y1, double& low, double& high) const {
    // Strict comparisons: an edge that only touches the border of the rows still counts.
    if (Bottom < y0 || Top > y1) return;
    const double xa = XAtTop + Slope * (std::max(y0, Top) - Top);
    const double xb = XAtTop + Slope * (std::min(y1, Bottom) - Top) + Run;
    low = std::min({low, xa, xb});
    high = std::max({high, xa, xb});
  }
};
}  // namespace

// An empty area becomes all zeros, since a negative height would turn into a huge row count.
CoveredPixels::CoveredPixels(const CanvasArea& kept)
    : kept_(kept.Empty() ? CanvasArea{} : kept), rows_(static_cast<size_t>(kept_.Bottom - kept_.Top)) {}

CanvasArea CoveredPixels::Kept(const CanvasArea& area) const {
  // Right is clamped from left up, so the result is never inverted: 120..130 cut to 0..100 gives
  // the empty 100..100.
  const int64_t left = std::clamp(area.Left, kept_.Left, kept_.Right), top = std::clamp(area.Top, kept_.Top, kept_.Bottom);
  return {left, top, std::clamp(area.Right, left, kept_.Right), std::clamp(area.Bottom, top, kept_.Bottom)};
}

// The row must lie in the kept area, as it is used as an index unchecked.
bool CoveredPixels::RowCovers(int64_t row, int64_t from, int64_t to) const {
  from = std::max(from, kept_.Left);
  to = std::min(to, kept_.Right);
  if (from >= to) return true;
  const std::vector<Span>& spans = rows_[static_cast<size_t>(row - kept_.Top)];
  // The last span starting at or before `from`.
  const auto after = std::upper_bound(spans.begin(), spans.end(), from, [](int64_t x, const Span& s) { return x < s.first; });
  // With runs 2..5 and 8..12, asking 4..9 finds 2..5, which ends too early.
  return after != spans.begin() && std::prev(after)->second >= to;
}

bool CoveredPixels::Covers(const CanvasArea& area) const {
  const CanvasArea kept = Kept(area);
  for (int64_t row = kept.Top; row < kept.Bottom; ++row)
    if (!RowCovers(row, kept.Left, kept.Right)) return false;
  return true;
}

bool CoveredPixels::Covers(const Outline& outline, const CanvasArea& within) const {
  double top = std::numeric_limits<double>::infinity(), bottom = -top;
  for (const Spot& s : outline) {
    // A corner without a finite position cannot be bounded, so the shape counts as showing.
    if (!std::isfinite(s.X) || !std::isfinite(s.Y)) return false;
    top = std::min(top, s.Y);
    bottom = std::max(bottom, s.Y);
  }
  const CanvasArea on = Kept(within);
  const int64_t first = std::max<int64_t>(on.Top, static_cast<int64_t>(std::floor(std::max(top, double(on.Top) - 1))));
  // Rows touched at their border are included: a shape from 2.3 to 5.0 asks rows 2 to 5.
  const int64_t last = std::min<int64_t>(on.Bottom, static_cast<int64_t>(std::floor(std::min(bottom, double(on.Bottom)))) + 1);
  std::array<Edge, std::tuple_size_v<Outline>> edges;
  for (size_t i = 0; i < outline.size(); ++i) edges[i] = Edge::Between(outline[i], outline[(i + 1) % outline.size()]);
  for (int64_t row = first; row < last; ++row) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    // The shape is convex, so its edges alone give its leftmost and rightmost reach in the row.
    for (const Edge& edge : edges) edge.ReachInRows(double(row), double(row + 1), low, high);
    if (low > high) continue;
    const auto from = std::max<int64_t>(on.Left, static_cast<int64_t>(std::floor(std::max(low, double(on.Left) - 1))));
    const auto to = std::min<int64_t>(on.Right, static_cast<int64_t>(std::floor(std::min(high, double(on.Right)))) + 1);
    if (!RowCovers(row, from, to)) return false;
  }
  return true;
}

void CoveredPixels::Cover(int64_t row, int64_t from, int64_t to) {
  if (row < kept_.Top || row >= kept_.Bottom) return;
  from = std::max(from, kept_.Left);
  to = std::min(to, kept_.Right);
  if (from >= to) return;
  std::vector<Span>& spans = rows_[static_cast<size_t>(row - kept_.Top)];
  // The spans the new one touches or joins are merged into it.
  auto first = std::lower_bound(spans.begin(), spans.end(), from, [](const Span& s, int64_t x) { return s.second < x; });
  auto last = first;
  Span merged{static_cast<int32_t>(from), static_cast<int32_t>(to)};
  // Adding 5..8 to 2..5 and 8..12 leaves the single run 2..12.
  for (; last != spans.end() && last->first <= to; ++last) {
    merged.first = std::min(merged.first, last->first);
    merged.second = std::max(merged.second, last->second);
  }
  if (first == last) {
    spans.insert(first, merged);
    return;
  }
  *first = merged;
  // Drops the other runs now inside the merged one; with just one joined, the range is empty.
  spans.erase(first + 1, last);
}
