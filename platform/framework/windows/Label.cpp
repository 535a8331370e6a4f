#include "Label.h"

#include <QLabel>

#include "MouseWidget.h"

namespace {
QLabel* TextLabel(const RectControl& control) { return static_cast<QLabel*>(control.Widget()); }
}  // namespace

Label::Label() : RectControl(new MouseWidgetOf<QLabel>(this)) {
  // Left to guess, Qt takes a text that looks like markup for markup, and loads the pictures it
  // names; a label shows names of documents, layers and files.
  TextLabel(*this)->setTextFormat(Qt::PlainText);
  SetTextAlign(0);
}

std::string Label::Text() const { return TextLabel(*this)->text().toStdString(); }
void Label::SetText(const std::string& text) { TextLabel(*this)->setText(QString::fromStdString(text)); }

void Label::SetTextAlign(int32_t align) {
  textAlign_ = align;
  const Qt::Alignment horizontal = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
  TextLabel(*this)->setAlignment(horizontal | Qt::AlignVCenter);
}
