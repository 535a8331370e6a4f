#pragma once
// A kind of file the program opens or writes: a name, its extensions ("jpg;png", dots
// optional) and the Mac type and creator it was once given. Dialogs take its filter text.

#include <memory>
#include <string>
#include <vector>

class FileType {
public:
  std::string Name;
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;

  // The dialog filter: the name and its patterns, e.g. "AnnotedType (*.qorv)".
  std::string DialogFilter() const;
  operator std::string() const { return DialogFilter(); }
};

// Several file types offered together by one dialog.
std::string JoinDialogFilters(const std::vector<std::shared_ptr<FileType>>& types);
