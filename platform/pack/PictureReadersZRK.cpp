#include "PictureReadersZRK.h"

#include <QFile>

#include "FolderItem.h"
#include "ImageFile.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "PictureQt.h"

namespace {

// A file read once (FolderItem::Streamed) is read from the copy of its bytes, as a file where it
// lies.
std::shared_ptr<Picture> ReadFirstPicture(const FolderItem& file, const char* format) {
  const std::string path = file.PathToRead();
  return path.empty() ? nullptr : PictureQt::FromImage(ImageFile::Read(QString::fromStdString(path), 0, format));
}

// The picture of a JPEG or PNG file, which keeps the file's bytes: saved in a document, it is
// those bytes again. A file too large to keep is read where it lies.
std::shared_ptr<Picture> ReadKeepingBytes(const FolderItem& file, const char* format) {
  const std::string path = file.PathToRead();
  QFile contents(QString::fromStdString(path));
  if (path.empty() || !contents.open(QIODevice::ReadOnly)) return nullptr;
  if (contents.size() > kLargestKeptPictureBytes) return ReadFirstPicture(file, format);
  std::string found;
  const std::shared_ptr<Picture> picture = PictureOfBytes(RemainingBytes(contents), found);
  return found == format ? picture : nullptr;
}

std::shared_ptr<PictureAndMaskZRK> ReadPictureAndMask(const std::shared_ptr<Picture>& picture) {
  if (!picture) return nullptr;
  auto result = std::make_shared<PictureAndMaskZRK>();
  result->Mask = picture->Mask(false);
  picture->SetMask(nullptr);
  result->Pict = picture;
  return result;
}

}  // namespace

std::shared_ptr<Picture> OpenAsJPEGZRK(const FolderItem& file) { return ReadKeepingBytes(file, "jpeg"); }

std::shared_ptr<TiffPictureZRK> OpenAsTiffZRK(const FolderItem& file) {
  return ReadPictureAndMask(ReadFirstPicture(file, "tiff"));
}

std::shared_ptr<PNGPictureZRK> OpenAsPNGZRK(const FolderItem& file) { return ReadPictureAndMask(ReadKeepingBytes(file, "png")); }

std::shared_ptr<GIFZRK> OpenAsGIFZRK(const FolderItem& file) {
  const auto frame = ReadPictureAndMask(ReadFirstPicture(file, "gif"));
  return frame ? std::make_shared<GIFZRK>(*frame) : nullptr;
}
