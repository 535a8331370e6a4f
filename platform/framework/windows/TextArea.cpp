#include "TextArea.h"

#include <QPlainTextEdit>

#include "RaiseEvent.h"

namespace {
QPlainTextEdit* Edit(const RectControl& control) { return static_cast<QPlainTextEdit*>(control.Widget()); }
}  // namespace

TextArea::TextArea() : RectControl(new QPlainTextEdit) {
  Edit(*this)->setTabChangesFocus(true);
  // Qt also signals a rewrite with the same text: only a real change is reported.
  QObject::connect(Edit(*this), &QPlainTextEdit::textChanged, [this] {
    std::string text = Text();
    if (text == reported_) return;
    reported_ = std::move(text);
    RaiseEvent(TextChange);
  });
}

std::string TextArea::Text() const { return Edit(*this)->toPlainText().toStdString(); }
void TextArea::SetText(const std::string& text) { Edit(*this)->setPlainText(QString::fromStdString(text)); }
void TextArea::SelectAll() { Edit(*this)->selectAll(); }
bool TextArea::ReadOnly() const { return Edit(*this)->isReadOnly(); }
void TextArea::SetReadOnly(bool readOnly) { Edit(*this)->setReadOnly(readOnly); }
