#include "PictureBytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "BinaryStream.h"
#include "ImageFile.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureQt.h"
#include "RuntimeException.h"

namespace {
constexpr int kOpaque = 255;
// Light deflate: about twice as fast to write as Qt's default for a photograph, for a block
// about a fifth larger.
constexpr int kPngQuality = 80;

QImage AsRGB32(const QImage& image) {
  return image.format() == QImage::Format_RGB32 ? image : Allocated(image.convertToFormat(QImage::Format_RGB32));
}

// The picture's own colours with the mask as straight (not premultiplied) alpha, so that
// the colours under a clear mask survive the trip.
QImage WithMaskAsAlpha(Picture& picture) {
  const QImage rgb = AsRGB32(picture.Surface().Image());
  const std::shared_ptr<Picture> mask = picture.Mask(false);
  if (!mask) return rgb;
  const QImage levels = AsRGB32(mask->Surface().Image());
  QImage out = Allocated(QImage(rgb.size(), QImage::Format_ARGB32));
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(levels.constScanLine(y));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < rgb.width(); ++x) o[x] = (in[x] & RGB_MASK) | (uint32_t(kOpaque - qGray(m[x])) << 24);
  }
  return out;
}

// The picture the device's bytes hold, as BinaryStringtoPictureZRK tells.
std::shared_ptr<Picture> PictureFrom(QIODevice& bytes) {
  ImageFile::KeepAllocationLimit();
  QImageReader reader(&bytes);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (!size.isValid()) return nullptr;
  if (!FitsPictureBudget(size.width(), size.height())) throw BeyondPictureBudget(size.width(), size.height());
  QImage image;
  if (!reader.read(&image)) return nullptr;
  // Handed over, the decoded pixels become the picture's without a copy.
  return PictureQt::FromImage(std::move(image));
}
}  // namespace

std::string PicturetoBinaryStringZRK(const std::shared_ptr<Picture>& picture) {
  if (!picture || picture->Width() < 1 || picture->Height() < 1) return {};
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(kPngQuality);
  if (!writer.write(WithMaskAsAlpha(*picture))) return {};
  return bytes.toStdString();
}

std::shared_ptr<Picture> BinaryStringtoPictureZRK(std::string_view bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return PictureFrom(buffer);
}

std::shared_ptr<Picture> ReadPictureBytes(BinaryStream& s, int32_t byteCount) {
  std::shared_ptr<Picture> picture;
  s.ReadThrough(byteCount, [&](QIODevice& bytes) { picture = PictureFrom(bytes); });
  return picture;
}
