/*
 * Wraps a QToolButton that shows a picture with an optional caption under it; the user's clicks
 * and Push both arrive as Action.
 */
#include "BevelButton.h"

#include <QToolButton>

#include "LiteralText.h"
#include "PictureQt.h"
#include "RaiseEvent.h"

namespace {
QToolButton* Button(const RectControl& control) { return static_cast<QToolButton*>(control.Widget()); }
}  // namespace

BevelButton::BevelButton() : RectControl(new QToolButton) {
  Button(*this)->setFocusPolicy(Qt::NoFocus);
  QObject::connect(Button(*this), &QToolButton::clicked, [this] { RaiseEvent(Action); });
}

std::string BevelButton::Caption() const { return CaptionText(Button(*this)->text()); }
void BevelButton::SetCaption(const std::string& caption) {
  Button(*this)->setText(LiteralCaption(caption));
  Button(*this)->setToolButtonStyle(caption.empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

void BevelButton::SetIcon(std::shared_ptr<Picture> icon) {
  icon_ = std::move(icon);
  QToolButton* button = Button(*this);
  if (!icon_) {
    button->setIcon(QIcon());
    return;
  }
  const QImage image = PictureQt::MaskedImage(*icon_);
  button->setIcon(QIcon(QPixmap::fromImage(image)));
  // Without this, Qt would shrink a picture larger than the style's default icon size.
  button->setIconSize(image.size());
}

// click() emits clicked, so Action runs here too, unless the button is disabled.
void BevelButton::Push() { Button(*this)->click(); }
