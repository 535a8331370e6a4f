#include "Pixels.h"

#include <QImage>

#include "PaintSurface.h"
#include "Picture.h"

Color PixelOf(const QImage& image, int x, int y) {
  const QRgb c = image.pixel(x, y);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}

Color PixelOf(const Picture& picture, int x, int y) { return PixelOf(picture.Surface().Image(), x, y); }
