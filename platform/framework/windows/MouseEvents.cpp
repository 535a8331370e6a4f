/*
 * Turns Qt mouse events into handler calls and answers whether each was used up. The press stores
 * its answer in claimed_, which decides whether the drags and the release that follow are
 * reported.
 */
#include "MouseEvents.h"

#include <QMouseEvent>

#include "RaiseEvent.h"

namespace {
bool contextualClick = false;
}

bool IsContextualClick() { return contextualClick; }

bool MouseEvents::HandleMouse(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Set before MouseDown runs, so that the handler can ask IsContextualClick.
      contextualClick = event->button() == Qt::RightButton;
      if (!MouseDown) return false;
      // A press that MouseDown declines is still used up here, but its drags and release are not.
      claimed_ = RaiseQuestion(MouseDown, at.x(), at.y());
      return true;
    case QEvent::MouseMove:
      if (event->buttons() != Qt::NoButton) {
        if (claimed_) RaiseEvent(MouseDrag, at.x(), at.y());
        return claimed_;
      }
      if (!MouseMove) return false;
      RaiseEvent(MouseMove, at.x(), at.y());
      return true;
    case QEvent::MouseButtonRelease:
      if (!claimed_) return false;
      claimed_ = false;
      RaiseEvent(MouseUp, at.x(), at.y());
      return true;
    default:
      return false;
  }
}

void MouseEvents::HandleEnterLeave(QEvent* event) {
  if (event->type() == QEvent::Enter) RaiseEvent(MouseEnter);
  else if (event->type() == QEvent::Leave) RaiseEvent(MouseExit);
}
