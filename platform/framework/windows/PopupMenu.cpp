#include "PopupMenu.h"

#include <QComboBox>
#include <QContextMenuEvent>

#include "RaiseEvent.h"
#include "RuntimeException.h"

namespace {
QComboBox* Combo(const RectControl& control) { return static_cast<QComboBox*>(control.Widget()); }

class ContextualClickFilter : public QObject {
public:
  ContextualClickFilter(QObject* watched, ContextualMenuEvents* events) : QObject(watched), events_(events) {
    watched->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    const auto* click = static_cast<QContextMenuEvent*>(event);
    return events_->ShowContextualMenu(click->x(), click->y(), click->globalX(), click->globalY());
  }

private:
  ContextualMenuEvents* events_;
};
}  // namespace

// Qt signals activated for the user's choices only, never for setCurrentIndex.
PopupMenu::PopupMenu() : RectControl(new QComboBox) {
  QObject::connect(Combo(*this), &QComboBox::activated, [this] { RaiseEvent(Change); });
  new ContextualClickFilter(Widget(), this);
}

void PopupMenu::RequireRow(int32_t index) const {
  if (index < 0 || index >= ListCount()) throw OutOfBoundsException();
}

void PopupMenu::AddRow(const std::string& text) { Combo(*this)->addItem(QString::fromStdString(text)); }

void PopupMenu::InsertRow(int32_t index, const std::string& text) {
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
  if (index != -1) RequireRow(index);
  Combo(*this)->setCurrentIndex(index);
}

std::string PopupMenu::Text() const { return Combo(*this)->currentText().toStdString(); }
