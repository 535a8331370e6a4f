#include "QTGraphicsImporterZRK.h"

#include <QFileInfo>
#include <QImageReader>

#include "FolderItem.h"
#include "HeldBytesDevice.h"
#include "ImageFile.h"
#include "PictureQt.h"

namespace {

QString Path(const std::string& path) { return QString::fromStdString(path); }

}  // namespace

bool QuickTimePresentZRK() { return true; }

bool QuickTimeReadsNameZRK(const std::string& fileName) {
  const QByteArray suffix = QFileInfo(Path(fileName)).suffix().toLower().toUtf8();
  return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

void QTGraphicsImporterZRK::OpenFile(const FolderItem& file) {
  path_ = file.AbsolutePath();
  size_ = {};
  streamed_ = nullptr;
  if (file.Streamed()) {
    const std::shared_ptr<const std::string> bytes = file.StreamedBytes();
    return OpenStreamed(bytes ? bytes : std::make_shared<const std::string>());
  }
  opening_ = file.Directory() ? nullptr : std::make_shared<ImageFile::Opened>(Path(path_));
  imageCount_ = opening_ ? opening_->Count() : 0;
  if (imageCount_ == 0) opening_ = nullptr;
  Lasterror = imageCount_ > 0 ? 0 : kNoImporter;
}

// A file read once into memory is read from the bytes it gave: their first image only, whose
// size its header tells. Bytes that could not be read are none.
void QTGraphicsImporterZRK::OpenStreamed(std::shared_ptr<const std::string> bytes) {
  streamed_ = std::move(bytes);
  HeldBytesDevice device(streamed_);
  const QSize size = ImageFile::ReadHeader(device).Size;
  imageCount_ = size.isValid() ? 1 : 0;
  size_ = {1, size.width(), size.height()};
  Lasterror = imageCount_ > 0 ? 0 : kNoImporter;
}

const QTGraphicsImporterZRK::Size& QTGraphicsImporterZRK::NaturalSize() const {
  if (size_.index != ImageIndex && !streamed_) {
    const QSize size = opening_ ? opening_->Size(ImageIndex - 1) : ImageFile::Size(Path(path_), ImageIndex - 1);
    size_ = {ImageIndex, size.width(), size.height()};
  }
  return size_;
}

int32_t QTGraphicsImporterZRK::NaturalBoundsWidth() const { return NaturalSize().width; }

int32_t QTGraphicsImporterZRK::NaturalBoundsHeight() const { return NaturalSize().height; }

std::shared_ptr<Picture> QTGraphicsImporterZRK::MakePicture(int32_t width, int32_t height) const {
  if (width < 1 || height < 1) return nullptr;
  const QSize size(width, height);
  std::shared_ptr<Picture> picture = PictureQt::FromImage(streamed_  ? ReadStreamed(size)
                                                           : opening_ ? opening_->Read(ImageIndex - 1, size)
                                                                      : ImageFile::Read(Path(path_), ImageIndex - 1, {}, size));
  if (picture) opening_ = nullptr;
  return picture;
}

QImage QTGraphicsImporterZRK::ReadStreamed(QSize size) const {
  if (ImageIndex != 1) return {};
  HeldBytesDevice device(streamed_);
  QByteArray format;
  return ImageFile::Read(device, format, size);
}
