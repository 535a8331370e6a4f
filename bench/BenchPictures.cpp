#include "BenchPictures.h"

#include <QImage>

#include "PaintSurface.h"
#include "Picture.h"

std::shared_ptr<Picture> PhotoLikePicture(int32_t width, int32_t height) {
  auto picture = std::make_shared<Picture>(width, height);
  QImage& pixels = picture->Surface().ImageForWriting();
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int n = static_cast<int>(noise >> 29);
      line[x] = qRgb((x / 24 + n) & 0xFF, (y / 16 + n) & 0xFF, ((x + y) / 40 + n) & 0xFF);
    }
  }
  picture->Surface().MarkChanged();
  return picture;
}
