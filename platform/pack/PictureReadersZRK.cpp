#include "PictureReadersZRK.h"

#include "FolderItem.h"
#include "ImageFile.h"
#include "Picture.h"
#include "PictureQt.h"

namespace {

QImage ReadFirstImage(const FolderItem& file, const char* format) {
  return ImageFile::Read(QString::fromStdString(file.AbsolutePath()), 0, format);
}

std::shared_ptr<PictureAndMaskZRK> ReadPictureAndMask(const FolderItem& file, const char* format) {
  const std::shared_ptr<Picture> picture = PictureQt::FromImage(ReadFirstImage(file, format));
  if (!picture) return nullptr;
  auto result = std::make_shared<PictureAndMaskZRK>();
  result->Mask = picture->Mask(false);
  picture->SetMask(nullptr);
  result->Pict = picture;
  return result;
}

}  // namespace

std::shared_ptr<Picture> OpenAsJPEGZRK(const FolderItem& file) {
  return PictureQt::FromImage(ReadFirstImage(file, "jpeg"));
}

std::shared_ptr<TiffPictureZRK> OpenAsTiffZRK(const FolderItem& file) { return ReadPictureAndMask(file, "tiff"); }

std::shared_ptr<PNGPictureZRK> OpenAsPNGZRK(const FolderItem& file) { return ReadPictureAndMask(file, "png"); }

std::shared_ptr<GIFZRK> OpenAsGIFZRK(const FolderItem& file) {
  const auto frame = ReadPictureAndMask(file, "gif");
  return frame ? std::make_shared<GIFZRK>(*frame) : nullptr;
}
