#pragma once
// A 24-bit colour; written &hRRGGBB with red the high byte.

#include <cstdint>

struct Color {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;

  static constexpr Color FromHex(uint32_t rrggbb) {
    return Color{static_cast<uint8_t>(rrggbb >> 16), static_cast<uint8_t>(rrggbb >> 8), static_cast<uint8_t>(rrggbb)};
  }
  constexpr uint32_t ToHex() const { return (uint32_t(Red) << 16) | (uint32_t(Green) << 8) | Blue; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Components are taken modulo 256, as a 24-bit colour holds them.
constexpr Color RGB(int32_t r, int32_t g, int32_t b) {
  return Color{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}
