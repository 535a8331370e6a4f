#pragma once
// The dialog that asks where to save a file, shown through the SystemServices.

#include <memory>
#include <string>

class FolderItem;

class SaveAsDialog {
public:
  std::string Title;
  std::string PromptText;
  std::string SuggestedFileName;
  // A dialog filter text (FileType.h); empty for every file.
  std::string Filter;

  // The chosen file, nil when cancelled.
  std::shared_ptr<FolderItem> ShowModal() const;
};
