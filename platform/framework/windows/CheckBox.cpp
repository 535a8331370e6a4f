#include "CheckBox.h"

#include <QCheckBox>

#include "LiteralText.h"
#include "RaiseEvent.h"

namespace {
QCheckBox* Box(const RectControl& control) { return static_cast<QCheckBox*>(control.Widget()); }
}  // namespace

// Qt signals clicked for the user's clicks and keys only, never for setChecked.
CheckBox::CheckBox() : RectControl(new QCheckBox) {
  // As on the desktops the layouts were drawn for, a click does not take the keyboard focus
  // from the field being typed in; Tab still reaches it.
  Box(*this)->setFocusPolicy(Qt::TabFocus);
  QObject::connect(Box(*this), &QCheckBox::clicked, [this] { RaiseEvent(Action); });
}

std::string CheckBox::Caption() const { return CaptionText(Box(*this)->text()); }
void CheckBox::SetCaption(const std::string& caption) { Box(*this)->setText(LiteralCaption(caption)); }
bool CheckBox::Value() const { return Box(*this)->isChecked(); }
void CheckBox::SetValue(bool value) { Box(*this)->setChecked(value); }
