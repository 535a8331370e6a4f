/*
 * Wraps a QGroupBox whose title is the caption, converted by LiteralCaption on the way in and
 * CaptionText on the way out.
 */
#include "GroupBox.h"

#include <QGroupBox>

#include "LiteralText.h"

namespace {
QGroupBox* Box(const RectControl& control) { return static_cast<QGroupBox*>(control.Widget()); }
}  // namespace

GroupBox::GroupBox() : RectControl(new QGroupBox) {}

std::string GroupBox::Caption() const { return CaptionText(Box(*this)->title()); }
void GroupBox::SetCaption(const std::string& caption) { Box(*this)->setTitle(LiteralCaption(caption)); }
