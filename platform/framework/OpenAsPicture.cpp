/*
 * Decodes the file at once into a picture; a null image gives nullptr.
 */
#include "OpenAsPicture.h"

#include "FolderItem.h"
#include "ImageFile.h"
#include "PictureQt.h"

std::shared_ptr<Picture> OpenAsPicture(const FolderItem& file) {
  return PictureQt::FromImage(ImageFile::Read(QString::fromStdString(file.AbsolutePath()), 0));
}
