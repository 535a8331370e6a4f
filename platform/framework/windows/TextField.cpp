/*
 * Wraps a QLineEdit as a one-line entry and converts between its UTF-16 positions and the
 * application's character positions. Text, caret and selection live in the Qt widget; only the
 * alignment number is kept here. To select a range, call SetSelStart first and SetSelLength after
 * it, as the length counts from the current start.
 */
#include "TextField.h"

#include <algorithm>

#include <QLineEdit>

#include "RaiseEvent.h"

namespace {
QLineEdit* Edit(const RectControl& control) { return static_cast<QLineEdit*>(control.Widget()); }

// Qt counts UTF-16 units; the application counts characters.
int32_t ToCharacters(const QString& text, int units) { return static_cast<int32_t>(text.left(units).toUcs4().size()); }

int ToUnits(const QString& text, int32_t characters) {
  int units = 0;
  // Steps over a surrogate pair as one character: in "a", an emoji and "b", 2 characters are 1 + 2
  // = 3 units. Negative counts give 0.
  for (int32_t i = 0; i < characters && units < text.size(); ++i) units += text.at(units).isHighSurrogate() ? 2 : 1;
  // A lone high surrogate at the end would count one unit too many.
  return std::min(units, static_cast<int>(text.size()));
}
}  // namespace

TextField::TextField() : RectControl(new QLineEdit) {
  QObject::connect(Edit(*this), &QLineEdit::textChanged, [this] { RaiseEvent(TextChange); });
}

std::string TextField::Text() const { return Edit(*this)->text().toStdString(); }
void TextField::SetText(const std::string& text) { Edit(*this)->setText(QString::fromStdString(text)); }

int32_t TextField::SelStart() const {
  QLineEdit* edit = Edit(*this);
  // With a selection the caret may stand at either end, so the selection's own start is used.
  return ToCharacters(edit->text(), edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
}

void TextField::SetSelStart(int32_t start) { Edit(*this)->setCursorPosition(ToUnits(Edit(*this)->text(), start)); }

int32_t TextField::SelLength() const { return static_cast<int32_t>(Edit(*this)->selectedText().toUcs4().size()); }

void TextField::SetSelLength(int32_t length) {
  QLineEdit* edit = Edit(*this);
  const int start = ToUnits(edit->text(), SelStart());
  // The end is converted on its own, since units per character vary. A length beyond the text
  // stops at its end.
  edit->setSelection(start, ToUnits(edit->text(), SelStart() + length) - start);
}

void TextField::SelectAll() { Edit(*this)->selectAll(); }

void TextField::SetAlignment(int32_t alignment) {
  alignment_ = alignment;
  // Values other than 2 and 3 align left. Vertical centring is added because setAlignment replaces
  // both directions.
  const Qt::Alignment horizontal = alignment == 2 ? Qt::AlignHCenter : alignment == 3 ? Qt::AlignRight : Qt::AlignLeft;
  Edit(*this)->setAlignment(horizontal | Qt::AlignVCenter);
}

bool TextField::ReadOnly() const { return Edit(*this)->isReadOnly(); }
void TextField::SetReadOnly(bool readOnly) { Edit(*this)->setReadOnly(readOnly); }

void TextField::SetBackColor(Color color) {
  QPalette palette = Edit(*this)->palette();
  palette.setColor(QPalette::Base, QColor(color.Red, color.Green, color.Blue));
  Edit(*this)->setPalette(palette);
}
