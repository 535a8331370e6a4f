#include "GroupBox.h"

#include <QGroupBox>

namespace {
QGroupBox* Box(const RectControl& control) { return static_cast<QGroupBox*>(control.Widget()); }
}  // namespace

GroupBox::GroupBox() : RectControl(new QGroupBox) {}

std::string GroupBox::Caption() const { return Box(*this)->title().toStdString(); }
void GroupBox::SetCaption(const std::string& caption) { Box(*this)->setTitle(QString::fromStdString(caption)); }
