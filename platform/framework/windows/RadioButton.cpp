#include "RadioButton.h"

#include <QRadioButton>

#include "LiteralText.h"
#include "RaiseEvent.h"

namespace {
QRadioButton* Button(const RectControl& control) { return static_cast<QRadioButton*>(control.Widget()); }
}  // namespace

RadioButton::RadioButton() : RectControl(new QRadioButton) {
  // As on the desktops the layouts were drawn for, a click does not take the keyboard focus
  // from the field being typed in; Tab still reaches it.
  Button(*this)->setFocusPolicy(Qt::TabFocus);
  QObject::connect(Button(*this), &QRadioButton::toggled, [this](bool selected) {
    if (selected && !settingValue_) RaiseEvent(Action);
  });
}

std::string RadioButton::Caption() const { return CaptionText(Button(*this)->text()); }
void RadioButton::SetCaption(const std::string& caption) { Button(*this)->setText(LiteralCaption(caption)); }
bool RadioButton::Value() const { return Button(*this)->isChecked(); }

// An exclusive button refuses to be cleared while it is the one selected; code may clear it.
void RadioButton::SetValue(bool value) {
  QRadioButton* button = Button(*this);
  settingValue_ = true;
  button->setAutoExclusive(value);
  button->setChecked(value);
  button->setAutoExclusive(true);
  settingValue_ = false;
}
