#pragma once
// Integers of the application are signed 32-bit and wrap. The wrapping is done in unsigned
// arithmetic so that it never relies on signed overflow.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Int32 {
inline int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
inline int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
inline int32_t Neg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
}  // namespace Int32

// The one conversion from a real number to whole pixels: truncation toward zero, saturating
// at the Int32 limits, NaN gives 0.
inline int32_t ToPixel(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}
