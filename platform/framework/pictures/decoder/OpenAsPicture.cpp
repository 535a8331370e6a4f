#include "OpenAsPicture.h"

#include "FolderItem.h"
#include "ImageFile.h"
#include "PictureQt.h"

// A file read once (FolderItem::Streamed) is read from the copy of its bytes, as a file where it
// lies.
std::shared_ptr<Picture> OpenAsPicture(const FolderItem& file) {
  const std::string path = file.PathToRead();
  return path.empty() ? nullptr : PictureQt::FromImage(ImageFile::Read(QString::fromStdString(path), 0));
}
