#pragma once
// A rectangle of canvas pixels: columns Left to Right - 1, rows Top to Bottom - 1; empty when it
// holds no pixel. Wide enough that no sum of two canvas coordinates overflows it.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "TPt.h"
#include "TRect.h"

struct CanvasArea {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Right = 0;
  int64_t Bottom = 0;

  bool Empty() const { return Right <= Left || Bottom <= Top; }

  bool Crosses(const CanvasArea& other) const {
    return !Empty() && !other.Empty() && Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }

  // The smallest area holding both; an empty one adds nothing.
  CanvasArea United(const CanvasArea& other) const {
    if (other.Empty()) return *this;
    if (Empty()) return other;
    return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right), std::max(Bottom, other.Bottom)};
  }

  // The part of it on a canvas of width x height.
  CanvasArea Within(int32_t width, int32_t height) const {
    const int64_t left = std::clamp<int64_t>(Left, 0, width);
    const int64_t top = std::clamp<int64_t>(Top, 0, height);
    return {left, top, std::clamp<int64_t>(Right, left, width), std::clamp<int64_t>(Bottom, top, height)};
  }

  friend bool operator==(const CanvasArea&, const CanvasArea&) = default;

  // The pixels a picture of the rectangle's size covers at its left top corner; empty for a
  // rectangle without corners.
  static CanvasArea Of(const std::shared_ptr<TRect>& r) {
    if (!r || !r->LeftTop || !r->RightBottom) return {};
    return {r->LeftTop->x, r->LeftTop->y, r->RightBottom->x, r->RightBottom->y};
  }

  // The square of side `side` centred on (x, y) as the end-point marker covers it: its left top
  // corner side / 2 to the left of and above the point.
  static CanvasArea Square(int32_t x, int32_t y, int32_t side) {
    const int64_t left = int64_t{x} - side / 2;
    const int64_t top = int64_t{y} - side / 2;
    return {left, top, left + side, top + side};
  }
};
