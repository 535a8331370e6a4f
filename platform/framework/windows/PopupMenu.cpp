/*
 * Wraps a QComboBox, which holds the rows and the selection; methods that take an index check it
 * before passing it on. Contextual clicks arrive through two event filters, one on the control and
 * one on the viewport of its open list. The second goes through ShowRowContextualMenu, which sets
 * contextualRow_ only around the call that shows the menu, so that ContextualRow can name the
 * clicked row meanwhile.
 */
#include "PopupMenu.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMouseEvent>

#include "RaiseEvent.h"
#include "RuntimeException.h"

namespace {
QComboBox* Combo(const RectControl& control) { return static_cast<QComboBox*>(control.Widget()); }

class ContextualClickFilter : public QObject {
public:
  // The watched widget is the filter's parent and deletes it, so the creator keeps no pointer.
  ContextualClickFilter(QObject* watched, ContextualMenuEvents* events) : QObject(watched), events_(events) {
    watched->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    const auto* click = static_cast<QContextMenuEvent*>(event);
    // The answer decides the event's fate: true ends it here, false lets the widget handle it as
    // usual.
    return events_->ShowContextualMenu(click->x(), click->y(), click->globalX(), click->globalY());
  }

private:
  ContextualMenuEvents* events_;
};
}  // namespace

// The open list chooses the row under any button's release: the secondary button's shows the
// row's contextual menu instead (at the release, whichever of press and release the system
// sends the contextual event with), and the contextual key that of the highlighted row.
class OpenListContextualClicks : public QObject {
public:
  OpenListContextualClicks(QAbstractItemView* list, PopupMenu* popup) : QObject(list), list_(list), popup_(popup) {
    // Mouse events over the rows go to the view's viewport, not to the view itself.
    list->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: {
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() != Qt::RightButton) return false;
        if (event->type() == QEvent::MouseButtonRelease) {
          const QPoint at = click->globalPosition().toPoint();
          popup_->ShowRowContextualMenu(list_->indexAt(click->position().toPoint()).row(), at.x(), at.y());
        }
        // The press is swallowed along with the release, so the list sees neither half of a
        // secondary click.
        return true;
      }
      case QEvent::ContextMenu: {
        const auto* click = static_cast<QContextMenuEvent*>(event);
        // A contextual event caused by the mouse is only swallowed: the button's release shows the
        // menu, and acting here too would show it twice.
        if (click->reason() == QContextMenuEvent::Keyboard)
          popup_->ShowRowContextualMenu(list_->currentIndex().row(), click->globalX(), click->globalY());
        return true;
      }
      default:
        return false;
    }
  }

private:
  QAbstractItemView* list_;
  PopupMenu* popup_;
};

// Qt signals activated for the user's choices only, never for setCurrentIndex.
PopupMenu::PopupMenu() : RectControl(new QComboBox) {
  QObject::connect(Combo(*this), &QComboBox::activated, [this] { RaiseEvent(Change); });
  new ContextualClickFilter(Widget(), this);
  // Made now, so that this filter comes before the list's own, which would choose the row.
  new OpenListContextualClicks(Combo(*this)->view(), this);
}

// A stored -1, for a click below the rows, is returned as it is; only an unset value falls back to
// the selection.
int32_t PopupMenu::ContextualRow() const { return contextualRow_.value_or(ListIndex()); }

void PopupMenu::ShowRowContextualMenu(int32_t row, int32_t screenX, int32_t screenY) {
  contextualRow_ = row;
  // The handlers get the point in the control's own coordinates as well, even when the click was
  // in the open list.
  const QPoint at = Widget()->mapFromGlobal(QPoint(screenX, screenY));
  ShowContextualMenu(at.x(), at.y(), screenX, screenY);
  contextualRow_.reset();
}

void PopupMenu::RequireRow(int32_t index) const {
  if (index < 0 || index >= ListCount()) throw OutOfBoundsException();
}

void PopupMenu::AddRow(const std::string& text) { Combo(*this)->addItem(QString::fromStdString(text)); }

void PopupMenu::InsertRow(int32_t index, const std::string& text) {
  // One more index is allowed than in RequireRow: with three rows, 3 appends, while reading or
  // removing stops at 2.
  if (index < 0 || index > ListCount()) throw OutOfBoundsException();
  Combo(*this)->insertItem(index, QString::fromStdString(text));
}

void PopupMenu::RemoveRow(int32_t index) {
  RequireRow(index);
  Combo(*this)->removeItem(index);
}

void PopupMenu::DeleteAllRows() { Combo(*this)->clear(); }
int32_t PopupMenu::ListCount() const { return Combo(*this)->count(); }

std::string PopupMenu::List(int32_t index) const {
  RequireRow(index);
  return Combo(*this)->itemText(index).toStdString();
}

int32_t PopupMenu::ListIndex() const { return Combo(*this)->currentIndex(); }

void PopupMenu::SetListIndex(int32_t index) {
  // -1 skips the check because it is the way to clear the selection.
  if (index != -1) RequireRow(index);
  Combo(*this)->setCurrentIndex(index);
}

std::string PopupMenu::Text() const { return Combo(*this)->currentText().toStdString(); }
