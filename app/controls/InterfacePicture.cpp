/*
 * Loads a picture from the resources folder on demand and keeps it.
 */
#include "InterfacePicture.h"

#include <utility>

#include "FolderItem.h"
#include "OpenAsPicture.h"
#include "ResourcesFolder.h"
#include "RuntimeException.h"

InterfacePicture::InterfacePicture(std::string fileName) : fileName_(std::move(fileName)) {}

std::shared_ptr<Picture> InterfacePicture::Get() {
  // Only a loaded picture ends the search here; a null one sends each call back to the folder.
  if (picture_) return picture_;
  const std::shared_ptr<FolderItem> folder = ResourcesFolder();
  if (!folder) return nullptr;
  picture_ = OpenAsPicture(Deref(folder->Child(fileName_)));
  return picture_;
}
