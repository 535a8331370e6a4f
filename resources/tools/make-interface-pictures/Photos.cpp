/*
 * Paints two landscapes from gradients, sine curves and simple silhouettes. Each picture is built
 * from far to near: sky, lights, then clouds and ridges, with every layer covering part of the one
 * before. The helpers set their own brush and pen, and the functions that move the origin restore
 * it. The coordinates in each scene are pixels of its fixed size, so changing a size means placing
 * its contents again.
 */
#include "Photos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <functional>

#include "Drawing.h"

namespace {
void Sky(QPainter& p, const QSize& size, const QColor& top, const QColor& horizon) {
  // The gradient ends at three quarters of the height, and below that the horizon colour simply
  // continues. In a picture 300 high that is from row 225 down.
  QLinearGradient sky(0, 0, 0, size.height() * 0.75);
  sky.setColorAt(0, top);
  sky.setColorAt(1, horizon);
  p.fillRect(QRect(QPoint(0, 0), size), sky);
}

void Glow(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
  QRadialGradient glow(centre, radius);
  QColor clear = colour;
  // Fading to the same colour at zero alpha makes the glow vanish at its radius instead of ending
  // in a visible rim.
  clear.setAlpha(0);
  glow.setColorAt(0, colour);
  glow.setColorAt(1, clear);
  SetPen(p, colour, 0);
  p.setBrush(glow);
  p.drawEllipse(centre, radius, radius);
}

// A ridge whose top follows height(x), filled down to the bottom of the picture with a
// gradient from its top colour to its foot colour.
void Ridge(QPainter& p, const QSize& size, const std::function<qreal(qreal)>& height, const QColor& top,
           const QColor& foot) {
  QPainterPath ridge(QPointF(0, size.height()));
  // The top is sampled every 4 pixels. A width divisible by 4, as 600 and 560 are, puts the last
  // sample exactly on the right edge.
  for (int x = 0; x <= size.width(); x += 4) ridge.lineTo(x, height(x));
  ridge.lineTo(size.width(), size.height());
  ridge.closeSubpath();
  // Starts at the ridge's highest point, so the whole range of colour falls within the ridge.
  QLinearGradient fill(0, ridge.boundingRect().top(), 0, size.height());
  fill.setColorAt(0, top);
  fill.setColorAt(1, foot);
  SetPen(p, top, 0);
  p.setBrush(fill);
  p.drawPath(ridge);
}

void Cloud(QPainter& p, QPointF at, qreal scale, int alpha) {
  SetPen(p, Qt::white, 0);
  p.setBrush(QColor(255, 255, 255, alpha));
  QPainterPath cloud;
  // With winding fill the overlaps of the ellipses count as inside; the default rule would leave
  // holes there. As one merged path the translucent white is also laid on only once, so no overlap
  // looks denser.
  cloud.setFillRule(Qt::WindingFill);
  cloud.addEllipse(at + QPointF(-28, -2) * scale, 26 * scale, 9 * scale);
  cloud.addEllipse(at + QPointF(0, -8) * scale, 22 * scale, 12 * scale);
  cloud.addEllipse(at + QPointF(26, 0) * scale, 24 * scale, 8 * scale);
  p.drawPath(cloud.simplified());
}

// A dog standing in profile, facing left, its feet on the ground line at the given point.
void Dog(QPainter& p, QPointF feet, const QColor& colour) {
  p.save();
  // The origin moves to the feet, so everything above the ground has a negative y. The legs run
  // from -20 to 0 and overlap the body, which ends at -15.
  p.translate(feet);
  SetPen(p, colour, 0);
  p.setBrush(colour);
  QPainterPath dog;
  dog.setFillRule(Qt::WindingFill);
  dog.addRoundedRect(QRectF(-14, -30, 32, 15), 7, 7);             // body
  dog.addEllipse(QPointF(-17, -36), 8, 7.5);                       // head
  dog.addRoundedRect(QRectF(-31, -37, 14, 7.5), 3.5, 3.5);         // muzzle
  dog.addPolygon(QPolygonF{{-15, -41}, {-9, -44}, {-8, -32}});     // ear
  dog.addPolygon(QPolygonF{{-17, -33}, {-7, -33}, {-9, -22}, {-16, -24}});  // neck
  for (qreal leg : {-11.0, -5.0, 9.0, 14.0}) dog.addRoundedRect(QRectF(leg, -20, 4, 20), 2, 2);
  p.drawPath(dog.simplified());
  // The tail is an open curve and needs a stroke, so it cannot join the filled outline.
  SetPen(p, colour, 3.5);
  p.setBrush(Qt::NoBrush);
  QPainterPath tail(QPointF(16, -27));
  tail.quadTo(QPointF(26, -30), QPointF(27, -42));
  p.drawPath(tail);
  p.restore();
}

void Aeroplane(QPainter& p, QPointF nose, const QColor& colour) {
  p.save();
  p.translate(nose);
  // Turning about the nose leaves it at the given point and drops the tail by nearly 5 pixels, so
  // the plane climbs to the right.
  p.rotate(-8);
  SetPen(p, colour, 0);
  p.setBrush(colour);
  QPainterPath plane;
  plane.setFillRule(Qt::WindingFill);
  plane.addRoundedRect(QRectF(-34, -3, 34, 6), 3, 3);
  plane.addPolygon(QPolygonF{{-14, 0}, {-24, 17}, {-19, 17}, {-8, 0}});
  plane.addPolygon(QPolygonF{{-15, 0}, {-22, -11}, {-18, -11}, {-9, 0}});
  plane.addPolygon(QPolygonF{{-30, -2}, {-36, -12}, {-32, -12}, {-26, -2}});
  p.drawPath(plane.simplified());
  p.restore();
}
}  // namespace

QImage DogAtDusk() {
  const QSize size(600, 300);
  QImage image = BlankImage(size.width(), size.height(), Qt::black);
  QPainter p(&image);
  Sky(p, size, QColor(0x2B, 0x4A, 0x7C), QColor(0xE8, 0x9A, 0x6A));
  Glow(p, QPointF(400, 190), 170, QColor(255, 214, 160, 170));
  Glow(p, QPointF(400, 190), 24, QColor(255, 243, 214));
  Cloud(p, QPointF(130, 70), 1.3, 60);
  Cloud(p, QPointF(470, 95), 1.0, 50);
  Cloud(p, QPointF(300, 45), 0.8, 40);
  Ridge(p, size, [](qreal x) { return 185 + 14 * std::sin(x / 70) + 7 * std::sin(x / 23 + 1); },
        QColor(0x7A, 0x6E, 0x8E), QColor(0x9B, 0x82, 0x8C));
  Ridge(p, size, [](qreal x) { return 215 + 18 * std::sin(x / 95 + 2) + 5 * std::sin(x / 31); },
        QColor(0x4F, 0x4E, 0x6A), QColor(0x5E, 0x5A, 0x6C));
  // Named because the dog is placed by the same curve. At x 530 the hill's top lies near row 210,
  // and the feet go one pixel lower so that no light shows beneath them.
  const auto nearHill = [](qreal x) { return 262 - 70 * std::pow(x / 600, 2) + 4 * std::sin(x / 40); };
  Ridge(p, size, nearHill, QColor(0x2A, 0x2C, 0x3E), QColor(0x1E, 0x20, 0x2E));
  Dog(p, QPointF(530, nearHill(530) + 1), QColor(0x2A, 0x2C, 0x3E));
  return image;
}

QImage MoonAndPlane() {
  const QSize size(560, 200);
  QImage image = BlankImage(size.width(), size.height(), Qt::black);
  QPainter p(&image);
  Sky(p, size, QColor(0x3A, 0x6E, 0xA5), QColor(0xF5, 0xC9, 0x9B));
  Glow(p, QPointF(440, 58), 60, QColor(255, 250, 235, 90));
  SetPen(p, Qt::white, 0);
  p.setBrush(QColor(0xF7, 0xF3, 0xE3));
  p.drawEllipse(QPointF(440, 58), 22, 22);
  p.setBrush(QColor(0xC8, 0xC4, 0xB4, 110));
  p.drawEllipse(QPointF(432, 50), 6, 5);
  p.drawEllipse(QPointF(448, 66), 4, 4);
  p.drawEllipse(QPointF(446, 47), 2.5, 2.5);
  // The trail fades in from nothing at its far end towards the plane. It stops at x 160, just
  // behind the fuselage, whose rear lies near x 166.
  QLinearGradient trail(20, 112, 165, 82);
  trail.setColorAt(0, QColor(255, 255, 255, 0));
  trail.setColorAt(1, QColor(255, 255, 255, 190));
  p.setPen(QPen(QBrush(trail), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(20, 112), QPointF(160, 88));
  Aeroplane(p, QPointF(200, 82), QColor(0x33, 0x40, 0x4F));
  Cloud(p, QPointF(300, 130), 1.2, 70);
  Ridge(p, size, [](qreal x) { return 176 + 8 * std::sin(x / 50) + 5 * std::sin(x / 17 + 2); },
        QColor(0x4A, 0x6A, 0x5A), QColor(0x2F, 0x4A, 0x3A));
  return image;
}
