/*
 * Builds the control from two tool buttons stacked in a layout, and raises Up or Down from their
 * clicks. The Push methods click the same buttons, so both ways take one path.
 */
#include "UpDownArrows.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "RaiseEvent.h"

namespace {
QToolButton* Arrow(const RectControl& control, int index) {
  // Index 0 is the up arrow and 1 the down arrow, by the order of adding.
  return static_cast<QToolButton*>(control.Widget()->layout()->itemAt(index)->widget());
}
}  // namespace

UpDownArrows::UpDownArrows() : RectControl(new QWidget) {
  auto* layout = new QVBoxLayout(Widget());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (Qt::ArrowType type : {Qt::UpArrow, Qt::DownArrow}) {
    auto* arrow = new QToolButton;
    arrow->setArrowType(type);
    arrow->setFocusPolicy(Qt::NoFocus);
    // Ignoring the buttons' preferred sizes lets them fill even a very small control.
    arrow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(arrow);
  }
  QObject::connect(Arrow(*this, 0), &QToolButton::clicked, [this] { RaiseEvent(Up); });
  QObject::connect(Arrow(*this, 1), &QToolButton::clicked, [this] { RaiseEvent(Down); });
}

void UpDownArrows::PushUp() { Arrow(*this, 0)->click(); }
void UpDownArrows::PushDown() { Arrow(*this, 1)->click(); }
