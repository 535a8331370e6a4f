#pragma once
// The icon the desktop shows for a file or folder, from the desktop's icon theme and the
// file's content type.

#include <memory>

#include "IconFamilyZRK.h"

class FolderItem;

class IconZRK {
public:
  explicit IconZRK(const FolderItem& file);

  // False when the desktop has no icon for the item.
  bool Valid() const { return IconFamily != nullptr; }
  std::shared_ptr<IconFamilyZRK> IconFamily;
};
