/*
 * Reads the images of a file one at a time, each at the size the caller asks for. OpenFile comes
 * first: it sets the path and the opened reader that NaturalSize and MakePicture work from. Both
 * use that reader while it is held, and read from the path again once a picture has been made.
 * ImageIndex counts from 1, the readers from 0.
 */
#include "QTGraphicsImporterZRK.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSize>

#include "FolderItem.h"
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

// A file read once (FolderItem::Streamed) is read from the copy of its bytes, as a file where it
// lies, the copy kept for the images made later.
void QTGraphicsImporterZRK::OpenFile(const FolderItem& file) {
  path_ = file.PathToRead();
  streamed_ = file.StreamedCopy();
  size_ = {};
  opening_ = file.Directory() || path_.empty() ? nullptr : std::make_shared<ImageFile::Opened>(Path(path_));
  imageCount_ = opening_ ? opening_->Count() : 0;
  if (imageCount_ == 0) opening_ = nullptr;
  Lasterror = imageCount_ > 0 ? 0 : kNoImporter;
}

const QTGraphicsImporterZRK::Size& QTGraphicsImporterZRK::NaturalSize() const {
  // The cached size holds for one index: moving ImageIndex from 1 to 2 measures again, and
  // OpenFile's reset to index 0 drops the previous file's size.
  if (size_.index != ImageIndex) {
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
  std::shared_ptr<Picture> picture = PictureQt::FromImage(opening_ ? opening_->Read(ImageIndex - 1, size)
                                                                   : ImageFile::Read(Path(path_), ImageIndex - 1, {}, size));
  // Let go only on success; after a failed attempt the next call still reads through it.
  if (picture) opening_ = nullptr;
  return picture;
}
