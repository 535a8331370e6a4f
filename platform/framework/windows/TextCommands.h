#pragma once
// The editing commands of an Edit menu for the text being typed: they act on the focused text
// field or text area of the active window, and can be chosen only where that text can take
// them (Cut and Clear need a selection in text that may change, Paste text on the clipboard,
// Select All some text).

enum class TextCommand { None, Cut, Copy, Paste, Clear, SelectAll };

// Whether the focused text field or text area can take the command now; false when no text
// control has the focus.
bool CanDoTextCommand(TextCommand command);
// Does the command on the focused text control; false when it cannot take it.
bool DoTextCommand(TextCommand command);
