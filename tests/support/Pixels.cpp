/*
 * Reads pixels back as Color, and looks for detail by comparing every pixel of a block with the
 * block's top left one.
 */
#include "Pixels.h"

#include <QImage>

#include "PaintSurface.h"
#include "Picture.h"

Color PixelOf(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

Color PixelOf(const Picture& picture, int x, int y) { return PixelOf(picture.Surface().Image(), x, y); }

bool HasDetailFinerThan(const QImage& image, int block) {
  // Only whole blocks are compared: at width 10 and block 4, columns 8 and 9 are skipped. block
  // must be at least 1, or the loops never advance.
  for (int y = 0; y + block <= image.height(); y += block)
    for (int x = 0; x + block <= image.width(); x += block)
      for (int dy = 0; dy < block; ++dy)
        for (int dx = 0; dx < block; ++dx)
          if (image.pixel(x + dx, y + dy) != image.pixel(x, y)) return true;
  return false;
}
