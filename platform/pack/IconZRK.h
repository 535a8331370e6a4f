#pragma once
// The icon the desktop shows for a file or folder, from the desktop's icon theme (without
// one, an installed theme; without any, a sheet of the program's own) and the file's content
// type.

#include <memory>

#include "IconFamilyZRK.h"

class FolderItem;

class IconZRK {
public:
  explicit IconZRK(const FolderItem& file);

  // False for an item that does not exist, or when not even the program's own icon is found.
  bool Valid() const { return IconFamily != nullptr; }
  std::shared_ptr<IconFamilyZRK> IconFamily;
};
