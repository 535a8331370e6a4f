#include "App.h"

#include "AnnotedType.h"
#include "FolderItem.h"
#include "MW.h"
#include "MessageDialog.h"
#include "ModMenuRecents.h"
#include "RuntimeException.h"
#include "SystemFunctions.h"
#include "ZizurBasic.h"

App& App::Instance() {
  auto* app = dynamic_cast<App*>(getAppObject());
  return Deref(app);
}

bool App::Event_CancelClose() { return DoClose(); }

bool App::Event_UnhandledException(const RuntimeException&) {
  MsgBox(ZizurBasic::StrVeryBadError);
  return true;
}

void App::Event_OpenDocument(const std::shared_ptr<FolderItem>& f) {
  // Judged by its name, not its path, which for a folder ends with the separator: a folder
  // named as a document is opened, and said not to read, as when it is chosen in Open Recent.
  if (!f || !AnnotedType::IsDocumentFile(f->Name())) return;
  MW::Instance().Cnvs0.SetVisible(false);
  if (CanWeGo()) MW::Instance().OpenMetaFile(f);
}

bool App::ChangesMayBeLost() {
  if (!SomeThingHasChanged) return true;
  MessageDialog question;
  question.Icon = MessageDialog::Caution;
  question.ActionButton.Caption = ZizurBasic::StrSave;
  question.CancelButton.Visible = true;
  question.CancelButton.Caption = ZizurBasic::StrCancel;
  question.AlternateActionButton.Visible = true;
  question.AlternateActionButton.Caption = ZizurBasic::StrNoSave;
  question.Message = ZizurBasic::LastWarningBeforeLiving;
  question.Explanation = ZizurBasic::StrNoSaveWarning;
  const MessageDialogButton& answer = question.ShowModal();
  if (&answer == &question.ActionButton) {
    // A save that was cancelled or failed leaves the flag set: the changes are still only
    // in memory, so the caller must not go on.
    MW::Instance().DoSave();
    return !SomeThingHasChanged;
  }
  // Don't Save lets the caller go on; the changes are dropped only when the document is, so
  // that an open that fails or is cancelled leaves the document on screen still unsaved.
  return &answer == &question.AlternateActionButton;
}

bool App::CanWeGo() {
  const bool go = ChangesMayBeLost();
  MW::Instance().UpdateMenus();
  return go;
}

void App::ReadThisFile(const std::shared_ptr<FolderItem>& f) {
  if (Deref(f).Exists()) {
    if (CanWeGo()) MW::Instance().OpenMetaFile(f);
    return;
  }
  ModMenuRecents::DeleteRecent(f);
  WritePreferences();
  MsgBox(ZizurBasic::StrFileNotFound + " (" + f->DisplayName() + ").");
}

bool App::DoClose() {
  const bool cancel = !ChangesMayBeLost();
  MW::Instance().UpdateMenus();
  Quitter = !cancel;
  if (!cancel) {
    SomeThingHasChanged = false;
    QuitDone = true;
    Quit(0);
  }
  return cancel;
}
