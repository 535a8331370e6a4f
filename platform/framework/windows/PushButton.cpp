#include "PushButton.h"

#include <QPushButton>

#include "LiteralText.h"
#include "RaiseEvent.h"

namespace {
QPushButton* Button(const RectControl& control) { return static_cast<QPushButton*>(control.Widget()); }
}  // namespace

PushButton::PushButton() : RectControl(new QPushButton) {
  // As on the desktops the layouts were drawn for, a click does not take the keyboard focus
  // from the field being typed in; Tab still reaches it.
  Button(*this)->setFocusPolicy(Qt::TabFocus);
  QObject::connect(Button(*this), &QPushButton::clicked, [this] { RaiseEvent(Action); });
}

std::string PushButton::Caption() const { return CaptionText(Button(*this)->text()); }
void PushButton::SetCaption(const std::string& caption) { Button(*this)->setText(LiteralCaption(caption)); }

void PushButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  Button(*this)->setDefault(isDefault);
}

void PushButton::Push() { Button(*this)->click(); }
