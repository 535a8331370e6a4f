/*
 * Fits a mouse-transparent widget around two points: the setters store a value and repaint,
 * through Place when the geometry changes, and the widget reads the line's fields as it paints.
 */
#include "Line.h"

#include <algorithm>
#include <cstdlib>

#include <QPainter>
#include <QWidget>

class LineWidget : public QWidget {
public:
  explicit LineWidget(Line* line) : line_(line) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const Line& l = *line_;
    const int left = std::min(l.x1_, l.x2_);
    const int top = std::min(l.y1_, l.y2_);
    const double half = l.width_ / 2.0;
    painter.setRenderHint(QPainter::Antialiasing, l.x1_ != l.x2_ && l.y1_ != l.y2_);
    painter.setPen(QPen(QColor(l.color_.Red, l.color_.Green, l.color_.Blue), l.width_, Qt::SolidLine, Qt::SquareCap));
    // The pen is centred half its width inside the box. Points (10,5) and (4,5) with width 2 give
    // a box 8 by 2 at (4,5) and a stroke from (7,1) to (1,1), whose square caps reach both ends.
    painter.drawLine(QPointF(l.x1_ - left + half, l.y1_ - top + half), QPointF(l.x2_ - left + half, l.y2_ - top + half));
  }

private:
  Line* line_;
};

Line::Line() : RectControl(new LineWidget(this)) { Place(); }

void Line::Place() {
  SetLeft(std::min(x1_, x2_));
  SetTop(std::min(y1_, y2_));
  SetWidth(std::abs(x2_ - x1_) + width_);
  SetHeight(std::abs(y2_ - y1_) + width_);
  Widget()->update();
}

void Line::SetX1(int32_t x) {
  x1_ = x;
  Place();
}

void Line::SetY1(int32_t y) {
  y1_ = y;
  Place();
}

void Line::SetX2(int32_t x) {
  x2_ = x;
  Place();
}

void Line::SetY2(int32_t y) {
  y2_ = y;
  Place();
}

void Line::SetBorderColor(Color color) {
  color_ = color;
  Widget()->update();
}

void Line::SetBorderWidth(int32_t width) {
  width_ = std::max(width, 1);
  Place();
}
