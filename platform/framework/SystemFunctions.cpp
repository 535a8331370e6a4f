/*
 * Forwards each request to the SystemServices current at the moment of the call. The save dialog
 * gets there by way of SaveAsDialog, while log lines bypass the services and go to Qt's message
 * output.
 */
#include "SystemFunctions.h"

#include <QDebug>

#include "FolderItem.h"
#include "SaveAsDialog.h"

int32_t MsgBox(const std::string& text, int32_t kind, const std::string& title) {
  return SystemServices::Current().MsgBox(text, kind, title);
}

std::shared_ptr<FolderItem> GetOpenFolderItem(const std::string& filter) {
  return SystemServices::Current().OpenFileDialog(filter);
}

std::shared_ptr<FolderItem> GetSaveFolderItem(const std::string& filter, const std::string& suggestedName) {
  // Title and PromptText stay empty here.
  SaveAsDialog dialog;
  dialog.Filter = filter;
  dialog.SuggestedFileName = suggestedName;
  return dialog.ShowModal();
}

bool SelectColor(Color& color, const std::string& prompt) { return SystemServices::Current().SelectColor(color, prompt); }

void Beep() { SystemServices::Current().Beep(); }

bool ShowURL(const std::string& url) { return SystemServices::Current().ShowURL(url); }

// Without noquote, qInfo would put the text in quotation marks.
void DebugLog(const std::string& text) { qInfo().noquote() << QString::fromStdString(text); }
