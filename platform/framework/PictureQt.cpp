#include "PictureQt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QBuffer>
#include <QByteArray>

#include "ImageFile.h"
#include "PaintSurface.h"
#include "PictureMemory.h"
#include "RuntimeException.h"

// Composition runs on every drawing of a masked picture; with AVX2 it takes half the time.
#if defined(__x86_64__) && defined(__linux__) && (defined(__GNUC__) || defined(__clang__))
#define VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VECTOR_CLONES
#endif

namespace {
constexpr uint32_t kOpaque = 255;

QImage AsRGB32(const QImage& image) {
  return image.format() == QImage::Format_RGB32 ? image : Allocated(image.convertToFormat(QImage::Format_RGB32));
}

bool OpaqueAllOver(const QImage& argb) {
  for (int y = 0; y < argb.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    if (!std::all_of(pixels, pixels + argb.width(), [](QRgb p) { return qAlpha(p) == 255; })) return false;
  }
  return true;
}

// The alpha of ARGB32 pixels as a mask (opaque black, clear white), leaving the pixels opaque
// with their straight colours, so that clear pixels keep theirs. In place: a decoded picture
// then needs no second buffer of its size.
QImage TakeAlpha(QImage& argb) {
  QImage mask = Allocated(NewPictureImage(argb.width(), argb.height(), QImage::Format_RGB32));
  const int width = argb.width();
  for (int y = 0; y < argb.height(); ++y) {
    auto* pixels = reinterpret_cast<QRgb*>(argb.scanLine(y));
    auto* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int level = 255 - qAlpha(pixels[x]);
      out[x] = qRgb(level, level, level);
      pixels[x] |= ~RGB_MASK;
    }
  }
  argb.reinterpretAsFormat(QImage::Format_RGB32);
  return mask;
}

// Straight arithmetic without branches, so that the compiler can vectorise the loop.
inline uint32_t Scale(uint32_t channel, uint32_t opacity) {
  const uint32_t t = channel * opacity;
  return (t + (t >> 8) + 0x80u) >> 8;
}

// The pixel premultiplied by the mask's opacity: black in a mask is drawn, white shows the
// surface through, grey (qGray's weights) in between.
inline QRgb Masked(QRgb pixel, QRgb maskPixel) {
  const uint32_t gray = (((maskPixel >> 16) & 0xffu) * 11 + ((maskPixel >> 8) & 0xffu) * 16 + (maskPixel & 0xffu) * 5) >> 5;
  const uint32_t opacity = kOpaque - gray;
  return (opacity << 24) | (Scale((pixel >> 16) & 0xffu, opacity) << 16) | (Scale((pixel >> 8) & 0xffu, opacity) << 8) |
         Scale(pixel & 0xffu, opacity);
}

// Composes into `out`, reusing its pixels when it has the size already.
VECTOR_CLONES void Compose(const QImage& picture, const QImage& mask, QImage& out) {
  const QImage rgb = AsRGB32(picture);
  const QImage levels = AsRGB32(mask);
  if (out.size() != rgb.size()) out = Allocated(NewPictureImage(rgb.width(), rgb.height(), QImage::Format_ARGB32_Premultiplied));
  // Drawn, the composition takes the picture's size in the program's pixels.
  out.setDevicePixelRatio(rgb.devicePixelRatio());
  const int width = rgb.width();
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    const auto* m = reinterpret_cast<const QRgb*>(levels.constScanLine(y));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) o[x] = Masked(in[x], m[x]);
  }
}
}  // namespace

SplitImage PictureQt::Split(QImage image) {
  SplitImage split;
  split.WithAlpha = image.hasAlphaChannel();
  // The surface turns an image without alpha into RGB32 itself, and refuses one above the budget
  // before a mask is made for it.
  if (!split.WithAlpha || !FitsPictureBudget(image.width(), image.height())) {
    split.Pixels = std::move(image);
    return split;
  }
  QImage pixels = Allocated(std::move(image).convertToFormat(QImage::Format_ARGB32));
  // An alpha channel opaque all over says nothing a mask would: the picture has none.
  if (OpaqueAllOver(pixels)) {
    pixels.reinterpretAsFormat(QImage::Format_RGB32);
    split.Pixels = std::move(pixels);
    return split;
  }
  split.Mask = TakeAlpha(pixels);
  split.Pixels = std::move(pixels);
  return split;
}

std::shared_ptr<Picture> PictureQt::FromImage(QImage image) {
  if (image.isNull()) return nullptr;
  const auto pictureOf = [](QImage rgb) { return std::shared_ptr<Picture>(new Picture(std::make_shared<PaintSurface>(std::move(rgb)))); };
  SplitImage split = Split(std::move(image));
  std::shared_ptr<Picture> picture = pictureOf(std::move(split.Pixels));
  if (!split.Mask.isNull()) picture->SetMask(pictureOf(std::move(split.Mask)));
  return picture;
}

const QImage& PictureQt::MaskedImage(const Picture& picture) {
  const PaintSurface& pixels = picture.Surface();
  if (!picture.mask_ || pixels.Image().isNull()) return pixels.Image();
  const PaintSurface& mask = picture.mask_->Surface();
  if (!picture.masked_) picture.masked_ = std::make_unique<MaskedImageCache>();
  MaskedImageCache& cache = *picture.masked_;
  if (cache.Image.isNull() || cache.PictureStamp != pixels.Stamp() || cache.MaskStamp != mask.Stamp()) {
    Compose(pixels.Image(), mask.Image(), cache.Image);
    cache.PictureStamp = pixels.Stamp();
    cache.MaskStamp = mask.Stamp();
  }
  return cache.Image;
}

void PictureQt::KeepOwnBytes(Picture& picture, std::shared_ptr<const std::string> bytes, bool written) {
  const std::shared_ptr<Picture>& mask = picture.mask_;
  auto origin = std::make_unique<PictureOrigin>();
  origin->Bytes = std::move(bytes);
  origin->Width = picture.Width();
  origin->Height = picture.Height();
  origin->PictureStamp = picture.Surface().Stamp();
  origin->Mask = mask;
  origin->MaskStamp = mask ? mask->Surface().Stamp() : 0;
  origin->Written = written;
  picture.origin_ = std::move(origin);
}

std::shared_ptr<const std::string> PictureQt::OwnBytes(const Picture& picture) {
  Settle(picture);
  return picture.origin_ && picture.origin_->Written ? BytesHoldingIt(picture) : nullptr;
}

std::shared_ptr<const std::string> PictureQt::BytesHoldingIt(const Picture& picture) {
  Settle(picture);
  const PictureOrigin* origin = picture.origin_.get();
  if (!origin || picture.mask_ != origin->Mask) return nullptr;
  // Pixels not decoded yet are what the bytes hold.
  if (picture.surface_ && picture.surface_->Stamp() != origin->PictureStamp) return nullptr;
  if (origin->Mask && origin->Mask->Surface().Stamp() != origin->MaskStamp) return nullptr;
  return origin->Bytes;
}

std::shared_ptr<Picture> PictureQt::Unmade(std::unique_ptr<PictureOrigin> origin) {
  std::shared_ptr<Picture> picture(new Picture(nullptr));
  picture->origin_ = std::move(origin);
  return picture;
}

std::shared_ptr<Picture> PictureQt::FromEncoded(std::shared_ptr<const std::string> bytes, int32_t width, int32_t height) {
  if (!FitsPictureSides(width, height)) throw BeyondPictureBudget(width, height);
  auto origin = std::make_unique<PictureOrigin>();
  origin->Bytes = std::move(bytes);
  origin->Width = width;
  origin->Height = height;
  return Unmade(std::move(origin));
}

std::shared_ptr<Picture> PictureQt::FromMaker(PixelMaker make, int32_t width, int32_t height) {
  if (!FitsPictureBudget(width, height)) throw BeyondPictureBudget(width, height);
  auto origin = std::make_unique<PictureOrigin>();
  origin->Make = std::move(make);
  origin->Width = width;
  origin->Height = height;
  origin->Written = false;
  return Unmade(std::move(origin));
}

namespace {
QImage DecodedBytes(const std::string& bytes, QSize size) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QByteArray format;
  return ImageFile::Read(buffer, format, size);
}

// The pixels of a picture not made yet, at `size`: decoded from its bytes, or drawn.
QImage MadeAt(const PictureOrigin& origin, QSize size) { return origin.Make ? origin.Make(size) : DecodedBytes(*origin.Bytes, size); }

// What bytes that do not decode are drawn as: mid-grey, as Qt's decoder fills what it cannot read.
QImage GreyStandIn(QSize size) {
  QImage grey = Allocated(NewPictureImage(size.width(), size.height(), QImage::Format_RGB32));
  grey.fill(QColor(128, 128, 128));
  return grey;
}

// Starts the whole decoding of a document's PNG on a worker thread, once. The bytes never change:
// the worker shares them and nothing else. It decodes them as a PNG read at once is decoded
// (ImageFile::Read at its own size) and splits them as FromImage does.
void StartWholeDecoding(PictureOrigin& origin) {
  if (!origin.WholePending) return;
  origin.WholePending = false;
  origin.Whole = std::async(std::launch::async, [bytes = origin.Bytes] { return PictureQt::Split(DecodedBytes(*bytes, {})); });
}
}  // namespace

QImage PictureQt::MadeForWriting(const Picture& picture, int64_t largestPixels) {
  const PictureOrigin* origin = picture.origin_.get();
  if (!origin || !origin->Make || picture.surface_ || picture.mask_) return {};
  const double pixels = double(origin->Width) * origin->Height;
  const double scale = pixels > double(largestPixels) ? std::sqrt(double(largestPixels) / pixels) : 1.0;
  const QSize size(std::max(1, int(origin->Width * scale)), std::max(1, int(origin->Height * scale)));
  QImage image = origin->Make(size);
  return image.size() == size ? image : GreyStandIn(size);
}

std::shared_ptr<Picture> PictureQt::FromPngDecodedAhead(std::shared_ptr<const std::string> bytes, int32_t width, int32_t height) {
  std::shared_ptr<Picture> picture = FromEncoded(std::move(bytes), width, height);
  picture->origin_->WholePending = true;
  return picture;
}

bool PictureQt::Settle(const Picture& picture) {
  PictureOrigin* origin = picture.origin_.get();
  if (origin) StartWholeDecoding(*origin);
  if (!origin || !origin->Whole.valid()) return !origin || !origin->Undecodable;
  SplitImage split = origin->Whole.get();
  if (split.Pixels.isNull()) {
    origin->Undecodable = true;
    picture.surface_ = std::make_shared<PaintSurface>(GreyStandIn(QSize(origin->Width, origin->Height)));
    origin->PictureStamp = picture.surface_->Stamp();
    return false;
  }
  // What FromImage and KeepOwnBytes make of a PNG decoded at once.
  picture.surface_ = std::make_shared<PaintSurface>(std::move(split.Pixels));
  if (!split.Mask.isNull()) picture.mask_.reset(new Picture(std::make_shared<PaintSurface>(std::move(split.Mask))));
  origin->Width = picture.surface_->Width();
  origin->Height = picture.surface_->Height();
  origin->PictureStamp = picture.surface_->Stamp();
  origin->Mask = picture.mask_;
  origin->MaskStamp = picture.mask_ ? picture.mask_->Surface().Stamp() : 0;
  // A PNG whose alpha channel is opaque all over (as files of earlier versions hold) is written
  // again without it.
  origin->Written = picture.mask_ || !split.WithAlpha;
  return true;
}

bool PictureQt::Decode(const Picture& picture) {
  PictureOrigin& origin = Deref(picture.origin_.get());
  const QSize size(origin.Width, origin.Height);
  QImage image = MadeAt(origin, size);
  // The picture has no mask: an alpha channel it dropped was opaque all over.
  if (image.hasAlphaChannel()) image = Allocated(std::move(image).convertToFormat(QImage::Format_RGB32));
  origin.Undecodable = image.size() != size;
  if (origin.Undecodable) image = GreyStandIn(size);
  picture.surface_ = std::make_shared<PaintSurface>(std::move(image));
  origin.PictureStamp = picture.surface_->Stamp();
  return !origin.Undecodable;
}

bool PictureQt::DecodesAt(const Picture& picture, int32_t width, int32_t height) {
  const PictureOrigin* origin = picture.origin_.get();
  if (!origin) return true;
  // A PNG decoding whole is taken whole.
  if (origin->Whole.valid() || origin->WholePending) return Settle(picture);
  if (picture.surface_) return !origin->Undecodable;
  if (!DrawnScaledDown(picture, width, height) || picture.mask_) return Decode(picture);
  DecodeAhead(picture, width, height);
  try {
    return origin->Ahead.get().size() == QSize(width, height);
  } catch (...) {
    // A drawing that raised (one a request to quit broke off) is not kept: it is tried again.
    picture.origin_->Ahead = {};
    throw;
  }
}

void PictureQt::DecodeAhead(const Picture& picture, int32_t width, int32_t height) {
  if (picture.surface_ || !picture.origin_ || width < 1 || height < 1) return;
  PictureOrigin& origin = *picture.origin_;
  // A PNG decodes whole, whatever the size it is drawn at.
  StartWholeDecoding(origin);
  if (origin.Whole.valid()) return;
  const QSize size(width, height);
  if (origin.Ahead.valid() && origin.AheadSize == size) return;
  // A maker draws where it is taken: what it draws with belongs to that thread. The bytes never
  // change: a worker shares them and nothing else.
  origin.Ahead = origin.Make ? std::async(std::launch::deferred, [make = origin.Make, size] { return make(size); }).share()
                             : std::async(std::launch::async, [bytes = origin.Bytes, size] { return DecodedBytes(*bytes, size); }).share();
  origin.AheadSize = size;
}

bool PictureQt::DrawnScaledDown(const Picture& picture, int32_t width, int32_t height) {
  const int32_t fullWidth = picture.Width();
  const int32_t fullHeight = picture.Height();
  return width >= 1 && height >= 1 && width <= fullWidth && height <= fullHeight && (width < fullWidth || height < fullHeight);
}

QImage PictureQt::DecodedAt(const Picture& picture, int32_t width, int32_t height) {
  // A PNG decoding whole is drawn with its pixels and its mask.
  Settle(picture);
  // A mask given to it before it was decoded is drawn with its pixels.
  if (picture.surface_ || !picture.origin_ || picture.mask_) return {};
  PictureOrigin& origin = *picture.origin_;
  const QSize size(width, height);
  // A decoding started ahead serves once, and only at its size.
  const std::shared_future<QImage> ahead = std::exchange(origin.Ahead, {});
  const QImage image = ahead.valid() && origin.AheadSize == size ? ahead.get() : MadeAt(origin, size);
  return image.size() == size ? image : QImage();
}
