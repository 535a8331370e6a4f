/*
 * Puts a Qt widget behind a control and carries the control's properties over to it. Geometry,
 * state and the bold, italic and underline flags are read back from the widget, while font name,
 * text size, colours, help tag and cursor are kept in fields as they were set. A watcher on the
 * widget turns its focus and resize events into GotFocus, LostFocus and SizeChanged. The methods
 * reach the widget through Widget(), which follows a pointer that Qt clears when it deletes the
 * widget.
 */
#include "RectControl.h"

#include <QRegion>

#include <algorithm>

#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QWidget>

#include "LiteralText.h"
#include "RaiseEvent.h"
#include "RuntimeException.h"
#include "SystemFont.h"

namespace {
// Passes the widget's focus and size changes to its control.
class WidgetWatcher : public QObject {
public:
  // The widget becomes the watcher's parent, so Qt deletes the watcher with it.
  WidgetWatcher(QWidget* widget, std::function<void(QEvent::Type)> notify)
      : QObject(widget), notify_(std::move(notify)) {
    widget->installEventFilter(this);
  }

  // Runs before the widget handles the event; returning false lets the widget still receive it.
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::Resize) notify_(type);
    return false;
  }

private:
  std::function<void(QEvent::Type)> notify_;
};
}  // namespace

// Qt may delete the widget first, with the window or container around it.
struct RectControl::QtParts {
  // These pointers turn null when Qt deletes the objects, and the destructor's deletes then do
  // nothing.
  QPointer<QWidget> widget;
  QPointer<QObject> watcher;
};

RectControl::RectControl(QWidget* widget) : qt_(std::make_unique<QtParts>()) {
  qt_->widget = widget;
  qt_->watcher = new WidgetWatcher(widget, [this](QEvent::Type type) {
    if (type == QEvent::FocusIn) RaiseEvent(GotFocus);
    else if (type == QEvent::FocusOut) RaiseEvent(LostFocus);
    else RunGuarded([this] { SizeChanged(); });
  });
  // Needs qt_->widget, so it comes after the parts are filled in.
  ApplyFont();
}

// The watcher goes first: a widget deleted with the focus would still report losing it.
RectControl::~RectControl() {
  delete qt_->watcher.data();
  delete qt_->widget.data();
}

QWidget* RectControl::Widget() const { return &Deref(qt_->widget.data()); }

void RectControl::PlaceInto(QWidget* parent) {
  QWidget* widget = Widget();
  // Qt hides a widget when its parent changes, hence the show() that follows.
  widget->setParent(parent);
  widget->show();
}

// Group boxes only gather controls: positions count from the window or container around them.
QWidget* RectControl::Origin() const {
  QWidget* origin = Widget()->parentWidget();
  while (origin && qobject_cast<QGroupBox*>(origin)) origin = origin->parentWidget();
  return origin;
}

int32_t RectControl::Left() const {
  // A control at x 10 in a group box at x 50 has Left 60. Without a parent the widget's own x
  // counts.
  QWidget* origin = Origin();
  return origin ? Widget()->mapTo(origin, QPoint(0, 0)).x() : Widget()->x();
}

int32_t RectControl::Top() const {
  QWidget* origin = Origin();
  return origin ? Widget()->mapTo(origin, QPoint(0, 0)).y() : Widget()->y();
}

int32_t RectControl::Width() const { return Widget()->width(); }
int32_t RectControl::Height() const { return Widget()->height(); }

void RectControl::SetLeft(int32_t left) {
  QWidget* widget = Widget();
  // Moves by the difference, since x() counts from the direct parent: with x 10 and Left 60,
  // SetLeft(80) moves to x 30.
  widget->move(widget->x() + left - Left(), widget->y());
}

void RectControl::SetTop(int32_t top) {
  QWidget* widget = Widget();
  widget->move(widget->x(), widget->y() + top - Top());
}

void RectControl::SetWidth(int32_t width) {
  Widget()->resize(std::max(width, 0), Height());
  // Qt holds back the resize event of a hidden widget, so the change is passed on here. A shown
  // widget may report it twice, which overrides must bear.
  SizeChanged();
}

void RectControl::SetHeight(int32_t height) {
  Widget()->resize(Width(), std::max(height, 0));
  SizeChanged();
}

bool RectControl::Enabled() const { return Widget()->isEnabled(); }
void RectControl::SetEnabled(bool enabled) { Widget()->setEnabled(enabled); }
// Tells whether the control itself was hidden; isVisible() would also be false while its window is
// not shown.
bool RectControl::Visible() const { return !Widget()->isHidden(); }
void RectControl::SetVisible(bool visible) { Widget()->setVisible(visible); }

void RectControl::ShowOnly(int32_t width, int32_t height) {
  QWidget* widget = Widget();
  // Both sides must reach the widget's present size to drop the mask: on a 100 x 20 control, 40 x
  // 20 leaves the left 40 columns.
  if (width >= widget->width() && height >= widget->height()) widget->clearMask();
  else widget->setMask(QRegion(0, 0, std::max(width, 0), std::max(height, 0)));
}
void RectControl::SetHelpTag(const std::string& tag) {
  helpTag_ = tag;
  Widget()->setToolTip(LiteralToolTip(tag));
}

void RectControl::SetTextFont(const std::string& name) {
  textFont_ = name;
  ApplyFont();
}

void RectControl::SetTextSize(double size) {
  textSize_ = size;
  ApplyFont();
}

bool RectControl::Bold() const { return Widget()->font().bold(); }
bool RectControl::Italic() const { return Widget()->font().italic(); }
bool RectControl::Underline() const { return Widget()->font().underline(); }

void RectControl::SetBold(bool bold) {
  // Changes one flag on a copy of the current font, so that family, size and the other flags stay.
  QFont font = Widget()->font();
  font.setBold(bold);
  Widget()->setFont(font);
}

void RectControl::SetItalic(bool italic) {
  QFont font = Widget()->font();
  font.setItalic(italic);
  Widget()->setFont(font);
}

void RectControl::SetUnderline(bool underline) {
  QFont font = Widget()->font();
  font.setUnderline(underline);
  Widget()->setFont(font);
}

void RectControl::ApplyFont() {
  QFont font = Widget()->font();
  font.setFamily(QString::fromStdString(ResolveFontFamily(textFont_)));
  // Fractions are cut off, so 12.7 gives 12, but 0.5 gives 1 because Qt takes only sizes above 0.
  // Zero and negative sizes give 12.
  font.setPixelSize(textSize_ > 0 ? std::max(1, static_cast<int>(textSize_)) : 12);
  Widget()->setFont(font);
}

void RectControl::SetTextColor(Color color) {
  textColor_ = color;
  QPalette palette = Widget()->palette();
  const QColor qcolor(color.Red, color.Green, color.Blue);
  // Labels, entries and buttons draw their text with different palette roles, so the colour goes
  // to all three.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, qcolor);
  Widget()->setPalette(palette);
}

void RectControl::SetMouseCursor(::MouseCursor cursor) {
  cursor_ = cursor;
  Widget()->setCursor(cursor == ::MouseCursor::FingerPointer ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RectControl::SetFocus() { Widget()->setFocus(); }
bool RectControl::WindowIsActive() const { return Widget()->isActiveWindow(); }
void RectControl::Refresh() { Widget()->update(); }
