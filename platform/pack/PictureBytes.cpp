#include "PictureBytes.h"

#include <algorithm>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "BinaryStream.h"
#include "ImageFile.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureMemory.h"
#include "PictureQt.h"
#include "RuntimeException.h"

namespace {
constexpr int kOpaque = 255;
// Light deflate: about twice as fast to write as Qt's default for a photograph, for a block
// about a fifth larger.
constexpr int kPngQuality = 80;
// More than any JPEG or PNG of a picture within the pixel budget takes. Larger ones are
// decoded where they lie and kept by nobody.
constexpr qint64 kLargestKeptBytes = kLargestKeptPictureBytes;
// A picture drawn when needed (a PDF page) is written drawn within this many pixels: 4000 a side
// for a square page, more than the canvas of a 4K screen, and a fixed cost (64 MB of pixels)
// whatever size its page claims.
constexpr int64_t kLargestWrittenDrawing = 16'000'000;

QImage AsRGB32(const QImage& image) {
  return image.format() == QImage::Format_RGB32 ? image : Allocated(image.convertToFormat(QImage::Format_RGB32));
}

// The picture's own colours with the mask as straight (not premultiplied) alpha, so that
// the colours under a clear mask survive the trip; without alpha when nothing is clear.
QImage WithMaskAsAlpha(Picture& picture) {
  if (QImage drawn = PictureQt::MadeForWriting(picture, kLargestWrittenDrawing); !drawn.isNull()) return drawn;
  const QImage rgb = AsRGB32(picture.Surface().Image());
  const std::shared_ptr<Picture> mask = picture.Mask(false);
  if (!mask) return rgb;
  const QImage levels = AsRGB32(mask->Surface().Image());
  QImage out = Allocated(QImage(rgb.size(), QImage::Format_ARGB32));
  bool clear = false;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(levels.constScanLine(y));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const uint32_t alpha = kOpaque - qGray(m[x]);
      clear = clear || alpha != kOpaque;
      o[x] = (in[x] & RGB_MASK) | (alpha << 24);
    }
  }
  return clear ? out : rgb;
}

bool KeepsItsBytes(const QByteArray& format) { return format == "jpeg" || format == "png"; }

// The picture the device's bytes hold, as BinaryStringtoPictureZRK tells; `withAlpha` tells
// whether they hold an alpha channel, which an opaque picture drops.
std::shared_ptr<Picture> PictureFrom(QIODevice& bytes, bool& withAlpha) {
  QByteArray format;
  QImage image = ImageFile::Read(bytes, format);
  withAlpha = image.hasAlphaChannel();
  // Handed over, the decoded pixels become the picture's without a copy.
  return PictureQt::FromImage(std::move(image));
}

std::shared_ptr<Picture> PictureFrom(QIODevice& bytes) {
  bool withAlpha = false;
  return PictureFrom(bytes, withAlpha);
}

// PictureOfBytes; `pngAhead`: a PNG within the pixel budget is decoded on a worker thread,
// taken when first needed.
std::shared_ptr<Picture> PictureOf(std::shared_ptr<const std::string> bytes, std::string& format, bool pngAhead) {
  const std::string& held = Deref(bytes);
  QByteArray data = QByteArray::fromRawData(held.data(), static_cast<qsizetype>(held.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  const ImageFile::Header header = ImageFile::ReadHeader(buffer);
  format = header.Format.toStdString();
  const bool keep = KeepsItsBytes(header.Format) && static_cast<qint64>(held.size()) <= kLargestKeptBytes;
  if (!header.Size.isValid()) return nullptr;
  // A photograph is decoded when it is drawn, at the size it is drawn; a PNG is decoded now,
  // since only its pixels tell whether it has a mask, and a damaged one fails here; or, for a
  // document's, on a worker thread while the rest is read and its overlays made.
  if (keep && header.Format == "jpeg") {
    // Beyond the budget, only a picture the decoder reads a band at a time is decoded smaller
    // in bounded memory; one in several scans would be held whole while decoded.
    const bool withinBudget = FitsPictureBudget(header.Size.width(), header.Size.height());
    if (!withinBudget && !ImageFile::IsSingleScanJpeg(held)) throw BeyondPictureBudget(header.Size.width(), header.Size.height());
    return PictureQt::FromEncoded(std::move(bytes), header.Size.width(), header.Size.height());
  }
  if (keep && pngAhead && header.Format == "png" && FitsPictureBudget(header.Size.width(), header.Size.height()))
    return PictureQt::FromPngDecodedAhead(std::move(bytes), header.Size.width(), header.Size.height());
  buffer.seek(0);
  bool withAlpha = false;
  const std::shared_ptr<Picture> picture = PictureFrom(buffer, withAlpha);
  // A PNG whose alpha channel is opaque all over (as files of earlier versions hold) is written
  // again without it.
  if (picture && keep) PictureQt::KeepOwnBytes(*picture, std::move(bytes), picture->Mask(false) || !withAlpha);
  return picture;
}
}  // namespace

std::shared_ptr<Picture> PictureOfBytes(std::shared_ptr<const std::string> bytes, std::string& format) {
  return PictureOf(std::move(bytes), format, false);
}

std::string PicturetoBinaryStringZRK(const std::shared_ptr<Picture>& picture) {
  if (!picture || picture->Width() < 1 || picture->Height() < 1) return {};
  if (const std::shared_ptr<const std::string> own = PictureQt::OwnBytes(*picture)) return *own;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(kPngQuality);
  if (!writer.write(WithMaskAsAlpha(*picture))) return {};
  return bytes.toStdString();
}

std::shared_ptr<const std::string> StoredPictureBytes(const std::shared_ptr<Picture>& picture) {
  if (picture)
    if (std::shared_ptr<const std::string> own = PictureQt::OwnBytes(*picture)) return own;
  std::string bytes = PicturetoBinaryStringZRK(picture);
  return bytes.empty() ? nullptr : std::make_shared<const std::string>(std::move(bytes));
}

std::shared_ptr<Picture> BinaryStringtoPictureZRK(std::string_view bytes) {
  std::string format;
  return PictureOfBytes(std::make_shared<const std::string>(bytes), format);
}

std::shared_ptr<const std::string> RemainingBytes(QIODevice& device) {
  const qint64 size = std::max<qint64>(device.size() - device.pos(), 0);
  auto bytes = std::make_shared<std::string>();
  bytes->reserve(static_cast<size_t>(size));
  AskForLargePages(bytes->data(), static_cast<size_t>(size));
  bytes->resize(static_cast<size_t>(size));
  qint64 done = 0;
  for (qint64 got = 0; done < size && (got = device.read(bytes->data() + done, size - done)) > 0;) done += got;
  bytes->resize(static_cast<size_t>(done));
  return bytes;
}

std::shared_ptr<Picture> ReadPictureBytes(BinaryStream& s, int32_t byteCount) {
  std::shared_ptr<Picture> picture;
  s.ReadThrough(byteCount, [&](QIODevice& bytes) {
    if (bytes.size() > kLargestKeptBytes) {
      picture = PictureFrom(bytes);
      return;
    }
    std::string format;
    picture = PictureOf(RemainingBytes(bytes), format, true);
  });
  return picture;
}
