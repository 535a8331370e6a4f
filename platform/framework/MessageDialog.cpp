/*
 * Maps the system services' answer to a reference into the dialog itself, valid only while that
 * dialog lives.
 */
#include "MessageDialog.h"

#include "SystemServices.h"

const MessageDialogButton& MessageDialog::ShowModal() {
  switch (SystemServices::Current().ShowMessageDialog(*this)) {
    case MessageDialogChoice::Action: return ActionButton;
    case MessageDialogChoice::Alternate: return AlternateActionButton;
    case MessageDialogChoice::Cancel: break;
  }
  // Any choice without a case of its own also ends here.
  return CancelButton;
}
