/*
 * Paints the rectangle through a widget that reads the colours and border width from its Rectangle
 * at each paint. The setters therefore only store the value and ask for a repaint.
 */
#include "Rectangle.h"

#include <algorithm>

#include <QPainter>

#include "MouseWidget.h"

namespace {
QColor ToQColor(Color c) { return QColor(c.Red, c.Green, c.Blue); }
}  // namespace

class RectangleWidget : public MouseWidget {
public:
  explicit RectangleWidget(Rectangle* rectangle) : MouseWidget(rectangle), rectangle_(rectangle) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int border = std::max(rectangle_->borderWidth_, 0);
    painter.fillRect(rect(), ToQColor(rectangle_->borderColor_));
    // Painted over the border colour: a border of 1 on a 20 x 10 widget leaves 18 x 8 for the
    // fill.
    painter.fillRect(rect().adjusted(border, border, -border, -border), ToQColor(rectangle_->fillColor_));
  }

private:
  Rectangle* rectangle_;
};

Rectangle::Rectangle() : RectControl(new RectangleWidget(this)) {}

void Rectangle::SetFillColor(Color color) {
  fillColor_ = color;
  Widget()->update();
}

void Rectangle::SetBorderWidth(int32_t width) {
  borderWidth_ = width;
  Widget()->update();
}

void Rectangle::SetBorderColor(Color color) {
  borderColor_ = color;
  Widget()->update();
}
