#include "QTGraphicsImporterZRK.h"

#include <QFileInfo>
#include <QImageReader>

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

void QTGraphicsImporterZRK::OpenFile(const FolderItem& file) {
  path_ = file.AbsolutePath();
  imageCount_ = file.Directory() ? 0 : ImageFile::Count(Path(path_));
  Lasterror = imageCount_ > 0 ? 0 : kNoImporter;
}

int32_t QTGraphicsImporterZRK::NaturalBoundsWidth() const {
  return ImageFile::Size(Path(path_), ImageIndex - 1).width();
}

int32_t QTGraphicsImporterZRK::NaturalBoundsHeight() const {
  return ImageFile::Size(Path(path_), ImageIndex - 1).height();
}

std::shared_ptr<Picture> QTGraphicsImporterZRK::MakePicture(int32_t width, int32_t height) const {
  if (width < 1 || height < 1) return nullptr;
  return PictureQt::FromImage(ImageFile::Read(Path(path_), ImageIndex - 1, {}, QSize(width, height)));
}
