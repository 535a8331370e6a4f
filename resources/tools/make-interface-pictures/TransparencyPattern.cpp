#include "TransparencyPattern.h"

QImage TransparencyPattern() {
  constexpr int kWidth = 2560;
  constexpr int kHeight = 1600;
  constexpr int kSquare = 8;
  // Two colours, one bit a pixel: the pattern stays small on disk.
  QImage image(kWidth, kHeight, QImage::Format_Mono);
  image.setColorTable({qRgb(0xFF, 0xFF, 0xFF), qRgb(0xCC, 0xCC, 0xCC)});
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, ((x / kSquare) + (y / kSquare)) % 2);
  return image;
}
