#include "OpenAsPicture.h"

#include "FolderItem.h"
#include "HeldBytesDevice.h"
#include "ImageFile.h"
#include "PictureQt.h"

namespace {

// A file read once into memory (FolderItem::Streamed) is read from the bytes it gave.
QImage ReadStreamed(const FolderItem& file) {
  std::shared_ptr<const std::string> bytes = file.StreamedBytes();
  if (!bytes) return {};
  HeldBytesDevice device(std::move(bytes));
  QByteArray format;
  return ImageFile::Read(device, format);
}

}  // namespace

std::shared_ptr<Picture> OpenAsPicture(const FolderItem& file) {
  return PictureQt::FromImage(file.Streamed() ? ReadStreamed(file) : ImageFile::Read(QString::fromStdString(file.AbsolutePath()), 0));
}
