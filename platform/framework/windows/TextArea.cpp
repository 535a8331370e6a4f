/*
 * Wraps a QPlainTextEdit as a text entry whose positions are counted in characters. The text lives
 * in the Qt widget, and reported_ holds the text last announced, so that TextChange follows real
 * changes only. Caret positions are converted between characters and UTF-16 units on the way in
 * and out.
 */
#include "TextArea.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include "RaiseEvent.h"
#include "RuntimeException.h"

namespace {
QPlainTextEdit* Edit(const RectControl& control) { return static_cast<QPlainTextEdit*>(control.Widget()); }
}  // namespace

TextArea::TextArea() : RectControl(new QPlainTextEdit) {
  Edit(*this)->setTabChangesFocus(true);
  // Qt also signals a rewrite with the same text: only a real change is reported.
  QObject::connect(Edit(*this), &QPlainTextEdit::textChanged, [this] {
    std::string text = Text();
    if (text == reported_) return;
    // Stored before the event is raised, so that a handler that writes the text is compared with
    // the new text, not the old one.
    reported_ = std::move(text);
    RaiseEvent(TextChange);
  });
}

std::string TextArea::Text() const { return Edit(*this)->toPlainText().toStdString(); }
void TextArea::SetText(const std::string& text) { Edit(*this)->setPlainText(QString::fromStdString(text)); }
void TextArea::SelectAll() { Edit(*this)->selectAll(); }

// Qt's positions count UTF-16 units; the application counts characters.
int32_t TextArea::SelStart() const {
  const QPlainTextEdit* edit = Edit(*this);
  // Counts the code points before the selection, or before the caret when nothing is selected.
  // After "a" and an emoji the caret is at unit 3 and the result is 2.
  return static_cast<int32_t>(edit->toPlainText().left(edit->textCursor().selectionStart()).toUcs4().size());
}

void TextArea::SetSelStart(int32_t start) {
  QPlainTextEdit* edit = Edit(*this);
  const QList<uint> characters = edit->toPlainText().toUcs4();
  // A start below 0 goes to the beginning, one past the end to the end.
  const qsizetype count = std::clamp<qsizetype>(start, 0, characters.size());
  QTextCursor cursor = edit->textCursor();
  // Converts the first characters back to UTF-16 to learn their length in units. Setting the
  // position also drops a selection.
  cursor.setPosition(static_cast<int>(QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), count).size()));
  edit->setTextCursor(cursor);
}
bool TextArea::ReadOnly() const { return Edit(*this)->isReadOnly(); }
void TextArea::SetReadOnly(bool readOnly) { Edit(*this)->setReadOnly(readOnly); }

void TextArea::SetBackColor(Color color) {
  backColor_ = color;
  QPalette palette = Edit(*this)->palette();
  palette.setColor(QPalette::Base, QColor(color.Red, color.Green, color.Blue));
  Edit(*this)->setPalette(palette);
}

void TextArea::SetAlignment(int32_t alignment) {
  static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  // Checked before anything is stored, so a refused value leaves the old alignment in place. The
  // limit matches the four entries of the table.
  if (alignment < 0 || alignment > 3) throw OutOfBoundsException();
  alignment_ = alignment;
  QTextDocument& document = *Edit(*this)->document();
  QTextOption option = document.defaultTextOption();
  option.setAlignment(kAlignments[alignment]);
  // The document's default option covers the whole text, including lines typed later.
  document.setDefaultTextOption(option);
}

namespace {
Qt::ScrollBarPolicy Policy(bool shown) { return shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff; }
}  // namespace

void TextArea::SetScrollbarVertical(bool shown) { Edit(*this)->setVerticalScrollBarPolicy(Policy(shown)); }
void TextArea::SetScrollbarHorizontal(bool shown) { Edit(*this)->setHorizontalScrollBarPolicy(Policy(shown)); }
