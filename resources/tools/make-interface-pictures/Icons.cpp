/*
 * Draws each icon as flat vector shapes in a small coordinate square, and the Render functions
 * scale that square to the pixels wanted. Shapes are painted back to front, so the order of calls
 * decides what covers what. Pen and brush live in the shared painter and carry over from one shape
 * to the next, so a drawing sets them again whenever a helper such as Disc or Page may have
 * changed them. Changes to the coordinate system are wrapped in save and restore.
 */
#include "Icons.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

#include "Drawing.h"
#include "Palette.h"

namespace {
// Outline width in icon units, so it grows with the icon.
constexpr qreal kLine = 1.5;

// Since y grows downwards, angles run clockwise on screen: 0 is right, 90 is below and -90 is
// above the centre.
QPointF OnCircle(QPointF centre, qreal radius, qreal degrees) {
  const qreal a = degrees * std::numbers::pi / 180.0;
  return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

// Leaves the painter without a pen and with this fill as its brush, so a caller that draws lines
// next must call SetPen first.
void Disc(QPainter& p, QPointF centre, qreal radius, const QColor& fill) {
  SetPen(p, fill, 0);
  p.setBrush(fill);
  p.drawEllipse(centre, radius, radius);
}

// An arc of a circle, clockwise on screen from one angle to the other, as a stroked line
// ending in an arrowhead.
void ArrowArc(QPainter& p, QPointF centre, qreal radius, qreal from, qreal to, const QColor& color) {
  QPolygonF arc;
  // Points lie 5 degrees apart, so the line reaches its end only when the span is a multiple of 5,
  // as 205 to 330 is. The start must not exceed the end, or the arc is empty.
  for (qreal a = from; a <= to; a += 5) arc << OnCircle(centre, radius, a);
  SetPen(p, color, 3.5);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(arc);
  const qreal a = to * std::numbers::pi / 180.0;
  const QPointF end = OnCircle(centre, radius, to);
  // The direction of travel at the arc's end, with the outward radius at right angles to it. The
  // head's tip lies 4 units ahead of the end and its base 1.5 behind, 9 units wide.
  const QPointF along(-std::sin(a), std::cos(a));
  const QPointF across(std::cos(a), std::sin(a));
  SetPen(p, color, 0);
  p.setBrush(color);
  p.drawPolygon(QPolygonF{end + along * 4.0, end - along * 1.5 + across * 4.5, end - along * 1.5 - across * 4.5});
}

// Drawn along the x axis with the tip at the origin, then turned about the tip. For a length of 19
// the wood ends at 5, the barrel runs to 16 and the red end fills the last 3.
void Pencil(QPainter& p, QPointF tip, qreal degrees, qreal length) {
  p.save();
  p.translate(tip);
  p.rotate(degrees);
  SetPen(p, Palette::Ink, 0);
  p.setBrush(QColor(0xF3, 0xD9, 0xB1));
  p.drawPolygon(QPolygonF{{0, 0}, {5, -2.6}, {5, 2.6}});
  p.setBrush(Palette::Ink);
  p.drawPolygon(QPolygonF{{0, 0}, {1.8, -0.95}, {1.8, 0.95}});
  p.setBrush(Palette::Orange);
  p.drawRect(QRectF(5, -2.6, length - 8, 5.2));
  p.setBrush(Palette::Red);
  p.drawRect(QRectF(length - 3, -2.6, 3, 5.2));
  p.restore();
}

void Landscape(QPainter& p, const QRectF& frame) {
  p.save();
  // The hills start and end outside the frame, at fractions such as -0.05 and 1.05, and the clip
  // cuts them off at its edge.
  p.setClipRect(frame);
  SetPen(p, Palette::Ink, 0);
  p.setBrush(Palette::LightBlue);
  p.drawRect(frame);
  Disc(p, QPointF(frame.right() - frame.width() * 0.25, frame.top() + frame.height() * 0.3), frame.height() * 0.16,
       Palette::Yellow);
  // Turns fractions of the frame into painter coordinates, so the scene fits a frame of any size:
  // in one 25 wide starting at 3.5, 0.72 gives 21.5.
  auto at = [&](qreal fx, qreal fy) { return QPointF(frame.left() + fx * frame.width(), frame.top() + fy * frame.height()); };
  SetPen(p, Palette::Ink, 0);
  p.setBrush(Palette::LightGreen);
  p.drawPolygon(QPolygonF{at(0.35, 1), at(0.72, 0.48), at(1.05, 1)});
  p.setBrush(Palette::Green);
  p.drawPolygon(QPolygonF{at(-0.05, 1), at(0.3, 0.42), at(0.62, 1)});
  p.restore();
}
// A sheet with its top right corner folded over.
void Page(QPainter& p) {
  SetPen(p, Palette::Ink, kLine);
  p.setBrush(Palette::Paper);
  p.drawPolygon(QPolygonF{{7.5, 3.5}, {18.5, 3.5}, {24.5, 9.5}, {24.5, 28.5}, {7.5, 28.5}});
  p.setBrush(Palette::LightGrey);
  p.drawPolygon(QPolygonF{{18.5, 3.5}, {18.5, 9.5}, {24.5, 9.5}});
}
}  // namespace

void DrawNewDocument(QPainter& p) {
  Page(p);
  // The outline in the face colour cuts a gap between the green badge and the sheet beneath it.
  SetPen(p, Palette::Face, kLine);
  p.setBrush(Palette::Green);
  p.drawEllipse(QPointF(23.5, 23.5), 6.8, 6.8);
  SetPen(p, Palette::Paper, 2.2);
  p.drawLine(QPointF(23.5, 20), QPointF(23.5, 27));
  p.drawLine(QPointF(20, 23.5), QPointF(27, 23.5));
}

// The folder's back comes first, then the sheet, then the front flap, which hides the sheet's
// lower edge and so makes it look tucked in.
void DrawOpenFolder(QPainter& p) {
  SetPen(p, Palette::Ink, 0);
  p.setBrush(Palette::DarkOrange);
  p.drawPolygon(QPolygonF{{3, 7}, {11, 7}, {13.5, 9.5}, {27, 9.5}, {27, 26}, {3, 26}});
  SetPen(p, Palette::Grey, 1);
  p.setBrush(Palette::Paper);
  p.drawRect(QRectF(6.5, 6.5, 17, 12));
  SetPen(p, Palette::Ink, 0);
  p.setBrush(Palette::Orange);
  p.drawPolygon(QPolygonF{{3, 26}, {7, 14}, {30.5, 14}, {27, 26}});
}

void DrawClock(QPainter& p) {
  const QPointF c(16, 16);
  Disc(p, c, 14, Palette::Blue);
  Disc(p, c, 11, Palette::Paper);
  SetPen(p, Palette::Ink, kLine);
  for (int quarter = 0; quarter < 4; ++quarter)
    p.drawLine(OnCircle(c, 8, quarter * 90.0), OnCircle(c, 10, quarter * 90.0));
  SetPen(p, Palette::Ink, 2);
  // The long hand points straight up and the short one 60 degrees before it, which reads as ten
  // o'clock. The hub is drawn last to cover where they meet.
  p.drawLine(c, OnCircle(c, 8, -90));
  p.drawLine(c, OnCircle(c, 5.5, -150));
  Disc(p, c, 1.6, Palette::Orange);
}

void DrawStop(QPainter& p) {
  QPolygonF octagon;
  // Starting at 22.5 degrees puts the corners either side of the axes, so the octagon stands on a
  // flat edge.
  for (int i = 0; i < 8; ++i) octagon << OnCircle(QPointF(16, 16), 14.5, 22.5 + 45.0 * i);
  SetPen(p, Palette::Red, 0);
  p.setBrush(Palette::Red);
  p.drawPolygon(octagon);
  p.setBrush(Palette::Paper);
  p.drawRoundedRect(QRectF(8.5, 13.5, 15, 5), 1.5, 1.5);
}

void DrawFloppy(QPainter& p) {
  SetPen(p, Palette::Blue, 0);
  p.setBrush(Palette::Blue);
  p.drawPolygon(QPolygonF{{4, 6}, {6, 4}, {24, 4}, {28, 8}, {28, 26}, {26, 28}, {6, 28}, {4, 26}});
  p.setBrush(Palette::LightGrey);
  p.drawRect(QRectF(9, 4, 13, 9));
  p.setBrush(Palette::Ink);
  p.drawRect(QRectF(17, 5.5, 3, 6));
  p.setBrush(Palette::Paper);
  p.drawRoundedRect(QRectF(8, 16.5, 16, 11.5), 1.5, 1.5);
  SetPen(p, Palette::LightGrey, 1.2);
  p.drawLine(QPointF(11, 20.5), QPointF(21, 20.5));
  p.drawLine(QPointF(11, 24), QPointF(21, 24));
}

void DrawSaveAs(QPainter& p) {
  p.save();
  // Scaled first and then moved down, the floppy covers about 3 to 22 across and 10 to 29 down.
  // That frees the upper right for the pencil.
  p.translate(0, 7);
  p.scale(0.78, 0.78);
  DrawFloppy(p);
  p.restore();
  Pencil(p, QPointF(14.5, 22.5), -45, 19);
}

void DrawBackgroundPicture(QPainter& p) {
  const QRectF frame(3.5, 6.5, 25, 19);
  Landscape(p, frame);
  // The outline comes after the scene because Landscape fills right up to the frame and would
  // cover the inner half of the line.
  SetPen(p, Palette::Ink, kLine);
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame);
}

void DrawUnchanged(QPainter& p) {
  Disc(p, QPointF(16, 16), 14, Palette::Green);
  SetPen(p, Palette::Paper, 4);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{{9.5, 16.5}, {14, 21}, {22.5, 11}});
}

void DrawChanged(QPainter& p) {
  Disc(p, QPointF(16, 16), 14, Palette::Orange);
  SetPen(p, Palette::Paper, 0);
  p.setBrush(Palette::Paper);
  p.save();
  // Moves the origin to the pencil's tip at the lower left. The turn of -45 degrees then lets the
  // body rise to the right, with a gap of 1.2 units between point and barrel.
  p.translate(9, 23);
  p.rotate(-45);
  p.drawPolygon(QPolygonF{{0, 0}, {5, -3.2}, {5, 3.2}});
  p.drawRect(QRectF(6.2, -3.2, 11, 6.4));
  p.restore();
}

void DrawQuestionMark(QPainter& p) {
  Disc(p, QPointF(16, 16), 14, Palette::Blue);
  p.setPen(Palette::Paper);
  // The pixel size counts in icon units, since the painter's scale applies to text as well.
  p.setFont(InterfaceFont(22, true));
  p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, "?");
}

void DrawGear(QPainter& p) {
  const QPointF c(16, 16);
  SetPen(p, Palette::Grey, 0);
  p.setBrush(Palette::Grey);
  for (int tooth = 0; tooth < 8; ++tooth) {
    p.save();
    p.translate(c);
    p.rotate(45.0 * tooth);
    // Each tooth reaches from 14.5 units out to 6.5, well inside the body's radius of 10.5, so no
    // gap shows between them.
    p.drawRoundedRect(QRectF(-3, -14.5, 6, 8), 1, 1);
    p.restore();
  }
  p.drawEllipse(c, 10.5, 10.5);
  // The hole is a disc in the face colour, not an opening, so the gear only looks right on that
  // ground.
  Disc(p, c, 4.5, Palette::Face);
}

void DrawUpdate(QPainter& p) {
  const QPointF c(16, 16);
  // The two arcs are the same shape half a turn apart: 205 and 330 less 180 give 25 and 150.
  ArrowArc(p, c, 10.5, 205, 330, Palette::Green);
  ArrowArc(p, c, 10.5, 25, 150, Palette::Green);
}

void DrawPrinter(QPainter& p) {
  SetPen(p, Palette::Ink, 1.2);
  p.setBrush(Palette::Paper);
  p.drawRect(QRectF(10.5, 3.5, 11, 10));
  SetPen(p, Palette::Ink, 0);
  p.setBrush(Palette::Ink);
  // The body covers the lower end of the paper behind it, and the printed sheet is drawn
  // afterwards so that it lies in front.
  p.drawRoundedRect(QRectF(3, 11, 26, 12), 2.5, 2.5);
  Disc(p, QPointF(24.5, 14.5), 1.4, Palette::Green);
  SetPen(p, Palette::Ink, 1.2);
  p.setBrush(Palette::Paper);
  p.drawRect(QRectF(8.5, 18.5, 15, 10));
  SetPen(p, Palette::LightGrey, 1.2);
  p.drawLine(QPointF(11, 22), QPointF(21, 22));
  p.drawLine(QPointF(11, 25), QPointF(18, 25));
}

void DrawProgramIcon(QPainter& p) {
  SetPen(p, Palette::Blue, 0);
  p.setBrush(Palette::Blue);
  // Fills the square to its corners; RenderDesktopIcon does the rounding.
  p.drawRect(QRectF(0, 0, 128, 128));
  SetPen(p, Palette::Paper, 0);
  p.setBrush(Palette::Paper);
  p.drawRoundedRect(QRectF(22, 18, 88, 72), 5, 5);
  Landscape(p, QRectF(28, 24, 76, 60));
  // An annotation as the program draws them: a text box joined by an arrow to its point.
  SetPen(p, Palette::Ink, 5);
  p.drawLine(QPointF(58, 92), QPointF(78, 56));
  SetPen(p, Palette::Ink, 0);
  p.setBrush(Palette::Ink);
  p.drawPolygon(QPolygonF{{82, 49}, {70, 57}, {81, 63}});
  SetPen(p, Palette::DarkOrange, 2);
  p.setBrush(Palette::Orange);
  // Drawn after the arrow, so the box hides the start of its line at (58, 92).
  p.drawRoundedRect(QRectF(14, 86, 58, 28), 7, 7);
  SetPen(p, Palette::Paper, 3.5);
  p.drawLine(QPointF(23, 96), QPointF(62, 96));
  p.drawLine(QPointF(23, 104), QPointF(50, 104));
}

QImage RenderIcon(int size, DrawIcon draw, int units) {
  QImage image = BlankImage(size, size, Palette::Face);
  QPainter p(&image);
  // The scale maps the icon's units to pixels: 32 units at size 64 give a factor of 2.
  p.scale(qreal(size) / units, qreal(size) / units);
  draw(p);
  return image;
}

QImage RenderDesktopIcon(int size) {
  // Theme icons leave a margin around their shape, so the tile matches its neighbours in a
  // menu. The tile is filled with the icon as a texture: a clip path would leave jagged corners.
  const qreal scale = qreal(size) / 128;
  // At size 64 the scale is 0.5, the margin 4 and the tile 56. Rounding the margin to whole pixels
  // keeps the tile's edges sharp.
  const int margin = qRound(8 * scale);
  const int inner = size - 2 * margin;
  const QImage icon = RenderIcon(inner, DrawProgramIcon, 128);
  QImage image = BlankImage(size, size, Qt::transparent);
  QPainter p(&image);
  SetPen(p, Qt::transparent, 0);
  // The texture starts at the painter's origin, so this move puts the icon's corner on the tile's
  // corner. Without it the picture would be shifted within the tile.
  p.translate(margin, margin);
  p.setBrush(QBrush(icon));
  p.drawRoundedRect(QRectF(0, 0, inner, inner), 18 * scale, 18 * scale);
  return image;
}

QImage RenderFileIcon(int size) {
  QImage image = BlankImage(size, size, Qt::transparent);
  QPainter p(&image);
  p.scale(qreal(size) / 32, qreal(size) / 32);
  Page(p);
  SetPen(p, Palette::Grey, 1);
  for (const qreal y : {13.5, 17.5, 21.5, 25.5}) p.drawLine(QPointF(10.5, y), QPointF(21.5, y));
  return image;
}
