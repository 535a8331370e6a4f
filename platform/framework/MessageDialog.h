#pragma once
// A modal question with up to three buttons, shown through the SystemServices.

#include <cstdint>
#include <string>

struct MessageDialogButton {
  std::string Caption;
  bool Visible = false;
};

class MessageDialog {
public:
  enum IconKind : int32_t { NoIcon = -1, Note = 0, Caution = 1, Stop = 2, Question = 3 };

  int32_t Icon = Note;
  std::string Title;
  std::string Message;
  std::string Explanation;
  MessageDialogButton ActionButton{"OK", true};
  MessageDialogButton AlternateActionButton;
  MessageDialogButton CancelButton{"Cancel", false};

  // Shows the dialog and returns the button pressed: one of the three above.
  const MessageDialogButton& ShowModal();
};
