#pragma once
// The framework's global functions for dialogs and the outside world; each goes through
// the installed SystemServices.

#include <cstdint>
#include <memory>
#include <string>

#include "Color.h"
#include "SystemServices.h"

int32_t MsgBox(const std::string& text, int32_t kind = MsgBoxKind::Plain, const std::string& title = {});
// filter: a dialog filter text (FileType.h). Nil when cancelled.
std::shared_ptr<FolderItem> GetOpenFolderItem(const std::string& filter);
std::shared_ptr<FolderItem> GetSaveFolderItem(const std::string& filter, const std::string& suggestedName);
bool SelectColor(Color& color, const std::string& prompt);
void Beep();
bool ShowURL(const std::string& url);
// Writes a line to the system debug log (the standard error of the process).
void DebugLog(const std::string& text);
