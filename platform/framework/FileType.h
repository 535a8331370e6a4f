#pragma once
// A kind of file the program opens or writes: a name, by which the program finds it, its
// extensions ("jpg;png", dots optional) and the Mac type and creator it was once given.
// Dialogs take its filter text, which shows the person its description.

#include <memory>
#include <string>
#include <vector>

class FileType {
public:
  std::string Name;
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;
  // What dialogs call the type; its name when empty.
  std::string Description;

  // The dialog filter: the description and the patterns, e.g. "Plumaro (*.qorv)".
  std::string DialogFilter() const;
  operator std::string() const { return DialogFilter(); }
};

// Several file types offered together by one dialog.
std::string JoinDialogFilters(const std::vector<std::shared_ptr<FileType>>& types);
