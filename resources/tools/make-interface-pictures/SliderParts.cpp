#include "SliderParts.h"

#include <QPainter>
#include <QPolygonF>

#include "Drawing.h"
#include "Palette.h"

namespace {
constexpr int kTrackHeight = 24;
constexpr int kMiddleWidth = 8;
const QRectF kGrooveRows(0, 9.5, 0, 5);  // the groove's vertical extent, in every piece

// One piece of the groove, of the given width, whose ends are rounded where asked.
QImage Track(int width, bool roundLeft, bool roundRight) {
  constexpr qreal kOverhang = 10;  // carries a square end past the piece's edge
  constexpr qreal kInset = 3.5;
  QImage image = BlankImage(width, kTrackHeight, Qt::transparent);
  QPainter p(&image);
  SetPen(p, Palette::Grey, 1);
  p.setBrush(Palette::LightGrey);
  const qreal left = roundLeft ? kInset : -kOverhang;
  const qreal right = roundRight ? width - kInset : width + kOverhang;
  p.drawRoundedRect(QRectF(left, kGrooveRows.top(), right - left, kGrooveRows.height()), 2.5, 2.5);
  return image;
}
}  // namespace

QImage TrackLeftEnd() { return Track(16, true, false); }
QImage TrackMiddle() { return Track(kMiddleWidth, false, false); }
QImage TrackRightEnd() { return Track(8, false, true); }

QImage Pointer(bool pointingUp, bool highlighted) {
  QImage image = BlankImage(17, 16, Qt::transparent);
  QPainter p(&image);
  if (pointingUp) {
    p.translate(0, 16);
    p.scale(1, -1);
  }
  const QColor fill = highlighted ? Palette::Blue : Palette::Ink;
  SetPen(p, fill, 1.5);
  p.setBrush(fill);
  p.drawPolygon(QPolygonF{{8.5, 15}, {2, 8.5}, {2, 1.5}, {15, 1.5}, {15, 8.5}});
  SetPen(p, Palette::Paper, 1);
  p.drawLine(QPointF(8.5, 4.5), QPointF(8.5, 9.5));
  return image;
}
