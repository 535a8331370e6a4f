/*
 * Finds the focused Qt text widget, describes its state in a FocusedText, and decides from that
 * whether a command can run. CanDoTextCommand stops at the answer, while DoTextCommand goes on to
 * run the command on the widget. Both share Allowed, so a menu's state and the command's effect
 * follow the same rules.
 */
#include "TextCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// What the commands need of a text control, whichever kind it is.
struct FocusedText {
  bool Exists = false;
  bool ReadOnly = false;
  bool HasSelection = false;
  bool Empty = true;
  bool ClipboardHasText = false;
};

template <class Edit>
FocusedText DescribeDocumentEdit(const Edit& edit) {
  // The values must stand in the order of FocusedText's fields.
  return {true, edit.isReadOnly(), edit.textCursor().hasSelection(), edit.document()->isEmpty(), edit.canPaste()};
}

FocusedText Describe(QWidget* focused) {
  // The casts give null for a null pointer too, so without a focused widget the result is the
  // default, with Exists false.
  if (const auto* line = qobject_cast<QLineEdit*>(focused)) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return {true, line->isReadOnly(), line->hasSelectedText(), line->text().isEmpty(),
            clipboard && !clipboard->text().isEmpty()};
  }
  if (const auto* area = qobject_cast<QPlainTextEdit*>(focused)) return DescribeDocumentEdit(*area);
  // QPlainTextEdit does not derive from QTextEdit, so each needs a test of its own.
  if (const auto* rich = qobject_cast<QTextEdit*>(focused)) return DescribeDocumentEdit(*rich);
  return {};
}

bool Allowed(TextCommand command, const FocusedText& text) {
  if (!text.Exists) return false;
  switch (command) {
    case TextCommand::Cut:
    case TextCommand::Clear: return text.HasSelection && !text.ReadOnly;
    case TextCommand::Copy: return text.HasSelection;
    case TextCommand::Paste: return text.ClipboardHasText && !text.ReadOnly;
    case TextCommand::SelectAll: return !text.Empty;
    case TextCommand::None: break;
  }
  return false;
}

// Without a selection del() would remove the character after the caret; Allowed has made sure that
// there is one.
void ClearSelection(QLineEdit& line) { line.del(); }
template <class Edit>
void ClearSelection(Edit& edit) {
  // The cursor is a copy, but edits made through it change the document.
  edit.textCursor().removeSelectedText();
}

template <class Edit>
void Run(Edit& edit, TextCommand command) {
  switch (command) {
    case TextCommand::Cut: edit.cut(); break;
    case TextCommand::Copy: edit.copy(); break;
    case TextCommand::Paste: edit.paste(); break;
    case TextCommand::Clear: ClearSelection(edit); break;
    case TextCommand::SelectAll: edit.selectAll(); break;
    case TextCommand::None: break;
  }
}
}  // namespace

bool CanDoTextCommand(TextCommand command) { return Allowed(command, Describe(QApplication::focusWidget())); }

bool DoTextCommand(TextCommand command) {
  QWidget* focused = QApplication::focusWidget();
  // Checked again here, since focus, selection or clipboard may have changed since the menu asked.
  if (!Allowed(command, Describe(focused))) return false;
  if (auto* line = qobject_cast<QLineEdit*>(focused)) Run(*line, command);
  else if (auto* area = qobject_cast<QPlainTextEdit*>(focused)) Run(*area, command);
  else if (auto* rich = qobject_cast<QTextEdit*>(focused)) Run(*rich, command);
  return true;
}
