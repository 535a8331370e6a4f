#include "ImageFile.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <string>

#include "ImageClaims.h"
#include "MemoryHeadroom.h"
#include "PaintSurface.h"
#include "PictureMemory.h"
#include "Picture.h"
#include "RuntimeException.h"

namespace {

constexpr int kAllocationLimitMB = 1024;
// Room a decoding needs: the image it makes, as much again (a picture decoded smaller is decoded a
// little larger first and scaled down; an alpha channel is split off as a mask) and a megabyte
// for the decoder's tables and rows.
constexpr int64_t kDecoderTables = int64_t{1} << 20;
int64_t RoomToDecode(QSize size) { return 2 * (int64_t{4} * size.width() * size.height()) + kDecoderTables; }

// Qt's decoders answer an image they could not allocate as they answer damaged data, with a null
// image: room is asked before decoding, and again when a decoding fails, so that want of memory
// is reported as such and never taken for a damaged file.
void RequireRoomToDecode(QSize size) {
  if (size.isValid() && !AddressSpaceToSpare(RoomToDecode(size)))
    throw OutOfMemoryException("Not enough memory to decode a picture of " + std::to_string(size.width()) + " x " +
                               std::to_string(size.height()) + " pixels");
}

using ImageClaims::Reach;

class Reader {
public:
  Reader(const QString& path, const QByteArray& format) : file_(path), reader_(&file_, format) {
    file_.open(QIODevice::ReadOnly);
    SetUp(format);
  }
  explicit Reader(QIODevice& device) : reader_(&device) { SetUp({}); }

  // Whether the image is shown turned a quarter, so that its width and height swap.
  bool Sideways() { return reader_.transformation() & QImageIOHandler::TransformationRotate90; }
  QSize Shown(QSize stored) { return Sideways() ? stored.transposed() : stored; }

  // Whether the bytes hold what reading image `index` of them as far as `reach` would take them
  // to claim: asked before the decoder reads that far.
  bool Holds(Reach reach, int index) { return !reader_.device() || ImageClaims::Held(*reader_.device(), start_, reach, index); }

  // Positions the reader on image `index`; formats that cannot jump are read up to it.
  bool Seek(int index) {
    if (index < 0 || !Holds(Reach::Header, index) || !reader_.canRead()) return false;
    if (index == 0 || reader_.jumpToImage(index)) return true;
    for (int skipped = 0; skipped < index; ++skipped)
      if (ReadWhole(skipped).isNull()) return false;
    return reader_.canRead();
  }

  QImageReader& Qt() { return reader_; }

  // Image `index`, which the reader is on, as the decoder gives it; null when its bytes do not
  // hold what it claims.
  QImage ReadWhole(int index) { return Holds(Reach::Whole, index) ? reader_.read() : QImage(); }

  // Image `index`, which the reader is on, scaled to `scaledSize` (a size as shown) when one is
  // given.
  QImage ReadScaled(int index, QSize scaledSize) {
    const QSize stored = reader_.size();
    const QSize size = scaledSize.isEmpty() ? stored : Shown(scaledSize);
    if (size.isValid() && !FitsPictureBudget(size.width(), size.height())) throw BeyondPictureBudget(size.width(), size.height());
    // The decoder scales the image as stored, before turning it.
    const QSize decoded = scaledSize.isEmpty() ? stored : DecoderStep(stored, size);
    if (decoded != stored) reader_.setScaledSize(decoded);
    if (!Holds(Reach::Whole, index)) return {};
    RequireRoomToDecode(decoded);
    // A photograph is decoded into pixels of its own (PictureMemory.h), which its decoder fills
    // as they are.
    QImage image = IsJpeg() && decoded.isValid() ? NewPictureImage(decoded.width(), decoded.height(), QImage::Format_RGB32) : QImage();
    if (!reader_.read(&image)) image = QImage();
    if (image.isNull()) RequireRoomToDecode(decoded);
    // A decoder may make a larger image than the file's header announced.
    if (!image.isNull() && !FitsPictureBudget(image.width(), image.height())) throw BeyondPictureBudget(image.width(), image.height());
    if (image.isNull() || decoded == size) return image;
    return Allocated(image.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }

private:
  bool IsJpeg() const { return reader_.format() == "jpeg"; }

  // The size the decoder is asked for to make an image of `size` out of one stored at `stored`.
  // Qt's JPEG decoder, asked for a smaller size, decodes at the nearest of a half, a quarter or
  // an eighth at or above it, then scales that down into pixels it allocates: asked for that step
  // itself, it decodes into the program's own pixels, and the scaling here makes the same image.
  // Other decoders are asked for the size itself.
  QSize DecoderStep(QSize stored, QSize size) {
    if (!IsJpeg() || size.isEmpty() || size.width() >= stored.width() || size.height() >= stored.height())
      return size;
    const int ratio = std::min(stored.width() / size.width(), stored.height() / size.height());
    const int step = ratio >= 8 ? 8 : ratio >= 4 ? 4 : ratio >= 2 ? 2 : 1;
    const QSize decoded((stored.width() + step - 1) / step, (stored.height() + step - 1) / step);
    // Only a step the decoder takes as it is, without scaling it again, within the budget.
    const bool taken = stored.width() / decoded.width() == step && stored.height() / decoded.height() == step;
    return step > 1 && taken && FitsPictureBudget(decoded.width(), decoded.height()) ? decoded : size;
  }

  void SetUp(const QByteArray& format) {
    ImageFile::KeepAllocationLimit();
    reader_.setDecideFormatFromContent(format.isEmpty());
    reader_.setAutoTransform(true);
    if (QIODevice* device = reader_.device()) start_ = device->pos();
  }

  // Opened here rather than by the reader, so that its bytes are checked before any decoder
  // reads them.
  QFile file_;
  QImageReader reader_;
  qint64 start_ = 0;
};

}  // namespace

namespace ImageFile {

void KeepAllocationLimit() {
  if (QImageReader::allocationLimit() != kAllocationLimitMB) QImageReader::setAllocationLimit(kAllocationLimitMB);
}

int Count(const QString& path, const QByteArray& format) {
  Reader reader(path, format);
  if (!reader.Seek(0)) return 0;
  return std::max(1, reader.Qt().imageCount());
}

QSize Size(const QString& path, int index, const QByteArray& format) {
  Reader reader(path, format);
  if (!reader.Seek(index)) return {};
  const QSize size = reader.Qt().size();
  // Decoders that cannot tell the size without decoding.
  return size.isValid() ? reader.Shown(size) : reader.ReadWhole(index).size();
}

QImage Read(const QString& path, int index, const QByteArray& format, QSize scaledSize) {
  Reader reader(path, format);
  if (!reader.Seek(index)) return {};
  return reader.ReadScaled(index, scaledSize);
}

QImage Read(QIODevice& device, QByteArray& format, QSize scaledSize) {
  Reader reader(device);
  format = reader.Qt().format();
  if (!reader.Seek(0)) return {};
  return reader.ReadScaled(0, scaledSize);
}

Header ReadHeader(QIODevice& device) {
  Reader reader(device);
  if (!reader.Seek(0)) return {};
  return {reader.Qt().format(), reader.Shown(reader.Qt().size())};
}

}  // namespace ImageFile
