/*
 * Supplies the canvas, pen, font and greying steps that the drawing code builds on. SetPen changes
 * the painter it is given, and its settings stay until the next change, while the other functions
 * return new values.
 */
#include "Drawing.h"

#include <QFontMetrics>

#include "Palette.h"

QImage BlankImage(int width, int height, const QColor& fill) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void SetPen(QPainter& painter, const QColor& color, qreal width) {
  painter.setRenderHint(QPainter::Antialiasing);
  if (width <= 0) {
    painter.setPen(Qt::NoPen);
    return;
  }
  QPen pen(color, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
}

QFont InterfaceFont(int pixelSize, bool bold) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QFont FittingFont(const QString& text, int pixelSize, bool bold, int width) {
  QFont font = InterfaceFont(pixelSize, bold);
  // Shrinks one pixel at a time and stops at 6, so a very long text can still be wider than asked.
  while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > width)
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

QImage Disabled(const QImage& icon) {
  constexpr int kFade = 55;  // percent of the face colour mixed in
  QImage out = icon.convertToFormat(QImage::Format_ARGB32);
  const QColor face = Palette::Face;
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int grey = qGray(line[x]);
      // With 55 percent of a face level of 239, black becomes 131 and white 246, so the contrast
      // shrinks towards the face colour. Alpha is kept.
      auto mix = [&](int faceLevel) { return (grey * (100 - kFade) + faceLevel * kFade) / 100; };
      line[x] = qRgba(mix(face.red()), mix(face.green()), mix(face.blue()), qAlpha(line[x]));
    }
  }
  return out;
}
