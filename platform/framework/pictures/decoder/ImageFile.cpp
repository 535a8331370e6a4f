#include "ImageFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>

#include "EditedDevice.h"
#include "ImageBytes.h"
#include "ImageCanvas.h"
#include "ImageClaims.h"
#include "JpegScans.h"
#include "MappedRoom.h"
#include "MemoryHeadroom.h"
#include "PaintSurface.h"
#include "PictureMemory.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "TiffPlanes.h"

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

// What a device that cannot be read twice (a pipe, a FIFO) may hold: as much as a picture may
// keep of its bytes.
constexpr qint64 kLargestHeldBytes = qint64{256} << 20;

// A device the checks and then a decoder can read: the device itself, or, for one that cannot be
// read twice, its bytes read once into memory; none beyond kLargestHeldBytes, which read as bytes
// that do not decode.
class Rereadable {
public:
  explicit Rereadable(QIODevice& device) : device_(&device) {
    if (!device.isOpen() || !device.isSequential()) return;
    held_ = ReadOnce(device);
    buffer_.setBuffer(&held_);
    buffer_.open(QIODevice::ReadOnly);
    device_ = &buffer_;
  }
  Rereadable(const Rereadable&) = delete;
  Rereadable& operator=(const Rereadable&) = delete;

  QIODevice& Device() const { return *device_; }

private:
  // Read into a room mapped once for the most the bytes may be, of which what lies beyond them is
  // given back.
  QByteArray ReadOnce(QIODevice& device) {
    room_ = std::make_unique<MappedRoom>(static_cast<size_t>(kLargestHeldBytes) + 1);
    const auto most = static_cast<qint64>(room_->Bytes());
    qint64 held = 0;
    for (qint64 read = 0; held < most && (read = device.read(room_->Data() + held, most - held)) > 0;) held += read;
    if (held > kLargestHeldBytes) held = 0;
    room_->KeepFirst(static_cast<size_t>(held));
    return QByteArray::fromRawData(room_->Data(), static_cast<qsizetype>(held));
  }

  std::unique_ptr<MappedRoom> room_;
  QByteArray held_;  // over the mapped bytes
  QBuffer buffer_;
  QIODevice* device_;
};

bool IsJpegFormat(const QByteArray& format) { return format == "jpeg" || format == "jpg"; }

std::atomic<int64_t> decodingsRun{0};

int64_t Pixels(QSize size) { return size.isValid() ? int64_t{size.width()} * size.height() : 0; }

// Failed decodings of fewer pixels than this together never stop the next from being tried
// (Opened): a decoder may refuse an image at once that is counted at its size (an ICNS element in
// a format that no reader here reads is counted at the size of the icon's largest PNG), and the
// icons, pages or frames before a file's first good picture stay within it; failures of this
// many pixels cost a few tenths of a second.
constexpr int64_t kFailuresAlwaysTried = 8'000'000;

// The pixels of `colour` made clear, as libpng makes them from a transparency chunk, in an image
// decoded opaque from 16-bit samples; any other image is left as it is.
void MakeClear(QImage& image, ImageClaims::ClearColour colour) {
  if (image.format() != QImage::Format_RGBX64) return;
  for (int y = 0; y < image.height(); ++y) {
    auto* pixels = reinterpret_cast<QRgba64*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      QRgba64& pixel = pixels[x];
      if (pixel.red() == colour.Red && pixel.green() == colour.Green && pixel.blue() == colour.Blue) pixel.setAlpha(0);
    }
  }
  image.reinterpretAsFormat(QImage::Format_RGBA64);
}

// An image turned as Qt's reader turns one the way up its orientation tag says: mirrored, flipped,
// then turned a quarter clockwise.
QImage Turned(const QImage& image, QImageIOHandler::Transformations turn) {
  if (turn == QImageIOHandler::TransformationNone) return image;
  QImage turned = Allocated(image.mirrored(turn & QImageIOHandler::TransformationMirror, turn & QImageIOHandler::TransformationFlip));
  if (turn & QImageIOHandler::TransformationRotate90) turned = Allocated(turned.transformed(QTransform().rotate(90)));
  return turned;
}

class Reader {
public:
  // The device is open and can be read twice (Rereadable). Where `failedPixels` is given, it
  // holds what the decodings of the file that made no image were to fill, and the reader's are
  // added to it (Opened).
  Reader(QIODevice& device, const QByteArray& format, int64_t* failedPixels = nullptr)
      : source_(device), readable_(device.isOpen()), start_(readable_ ? device.pos() : 0), shown_(device, start_), reader_(&shown_, format),
        failedPixels_(failedPixels) {
    shown_.open(QIODevice::ReadOnly);
    SetUp(format);
  }

  // Whether the image is shown turned a quarter, so that its width and height swap.
  bool Sideways() { return reader_.transformation() & QImageIOHandler::TransformationRotate90; }
  QSize Shown(QSize stored) { return Sideways() ? stored.transposed() : stored; }

  // Whether the bytes hold what reading image `index` of them as far as `reach` would take them
  // to claim: asked before the decoder reads that far. The bytes never change: an image found
  // held as a whole is not checked again, for its header or its whole, and the whole of one whose
  // header was is checked for what lies beyond it only.
  // What the decoder would inflate and the program never uses is hidden from it on the way.
  bool Holds(Reach reach, int index) {
    if (wholeHeld_ == index) return true;
    const Reach checked = reach == Reach::Whole && headerHeld_ == index ? Reach::BeyondHeader : reach;
    ImageBytes& bytes = Bytes();
    const bool held = ImageClaims::Held(bytes, checked, index, [this](ImageClaims::ByteEdit edit) { shown_.Change(edit.At, edit.Byte); });
    shown_.Reread();
    if (held) (reach == Reach::Whole ? wholeHeld_ : headerHeld_) = index;
    return held;
  }

  // The canvas that the decoder of the bytes fills, where their header tells it.
  const std::optional<ImageCanvas::Canvas>& Canvas() {
    if (!canvas_) {
      canvas_.emplace();
      ImageBytes& bytes = Bytes();
      if (std::optional<ImageCanvas::Canvas> canvas = ImageCanvas::Of(bytes); canvas && reader_.format() == canvas->Format) *canvas_ = canvas;
    }
    return *canvas_;
  }

  // The PNG that an icon's decoder decodes for image `index`, at the PNG's own size, whatever the
  // icon's directory says (ImageClaims::IconPngOf).
  const std::optional<ImageClaims::IconPng>& IconPng(int index) {
    if (!iconPng_ || iconPng_->first != index) {
      ImageBytes& bytes = Bytes();
      iconPng_.emplace(index, ImageClaims::IconPngOf(bytes, index));
    }
    return iconPng_->second;
  }

  // The size of image `index`, which the reader is on, as the reader tells it; that of an icon's
  // PNG entry is the PNG's own.
  QSize Told(int index) {
    const std::optional<ImageClaims::IconPng>& png = IconPng(index);
    return png && png->OfTheImage ? png->Size : reader_.size();
  }

  // The size of image `index`, which the reader is on, as stored; a side of a canvas that its
  // header leaves to the reader is the reader's.
  QSize Stored(int index) {
    const std::optional<ImageCanvas::Canvas>& canvas = Canvas();
    // Qt's BMP reader tells the height of a bitmap stored top down as negative.
    if (!canvas) {
      const QSize told = Told(index);
      return QSize(told.width(), std::abs(told.height()));
    }
    const QSize told = canvas->Size.isEmpty() ? reader_.size() : QSize();
    return {canvas->Size.width() > 0 ? canvas->Size.width() : told.width(), canvas->Size.height() > 0 ? canvas->Size.height() : told.height()};
  }

  // Positions the reader on image `index`; formats that cannot jump are read up to it.
  bool Seek(int index) {
    if (index < 0 || !Holds(Reach::Header, index) || !reader_.canRead()) return false;
    if (index == 0 || reader_.jumpToImage(index)) return true;
    RequireDecodingWithinBudget(index);
    for (int skipped = 0; skipped < index; ++skipped)
      if (ReadWhole(skipped).isNull()) return false;
    return reader_.canRead();
  }

  QImageReader& Qt() { return reader_; }

  // Image `index`, which the reader is on, as the decoder gives it; null when its bytes do not
  // hold what it claims.
  QImage ReadWhole(int index) {
    if (!Holds(Reach::Whole, index)) return {};
    return Attempt(Stored(index), [this] {
      QImage image;
      return Decode(&image) ? image : QImage();
    });
  }

  // Image `index`, which the reader is on, scaled to `scaledSize` (a size as shown) when one is
  // given.
  QImage ReadScaled(int index, QSize scaledSize) {
    const QSize stored = Stored(index);
    const QSize size = scaledSize.isEmpty() ? stored : Shown(scaledSize);
    if (size.isValid() && !FitsPictureBudget(size.width(), size.height())) throw BeyondPictureBudget(size.width(), size.height());
    // The decoder scales the image as stored, before turning it; an image with a colour to make
    // clear is scaled once it is made clear.
    const std::optional<ImageClaims::ClearColour> clear = ClearColour(index);
    const QSize decoded = scaledSize.isEmpty() || clear ? stored : DecoderStep(stored, size);
    // An icon's PNG is decoded at its own size before it is scaled.
    const std::optional<ImageClaims::IconPng>& png = IconPng(index);
    if (png && !FitsPictureBudget(png->Size.width(), png->Size.height())) throw BeyondPictureBudget(png->Size.width(), png->Size.height());
    const QSize filled = png ? png->Size.expandedTo(decoded) : decoded;
    if (decoded != stored) reader_.setScaledSize(decoded);
    RequireDecodingWithinBudget(index);
    if (!Holds(Reach::Whole, index)) return {};
    RequireRoomToDecode(filled);
    QImage image = Attempt(filled, [&] { return Decoded(index, stored, decoded); });
    if (clear) MakeClear(image, *clear);
    if (image.isNull()) RequireRoomToDecode(filled);
    // A decoder may make a larger image than the file's header announced.
    if (!image.isNull() && !FitsPictureBudget(image.width(), image.height())) throw BeyondPictureBudget(image.width(), image.height());
    if (image.isNull() || decoded == size) return image;
    return Allocated(image.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  }

private:
  // Every decoding (`decode`), of an image that fills `filled`: counted, and, where it makes no
  // image, what it was to fill added to the failures. Not run, and no image, where the failures
  // have cost as many pixels as it would fill, and more than kFailuresAlwaysTried (Opened).
  QImage Attempt(QSize filled, const std::function<QImage()>& decode) {
    if (failedPixels_ && Pixels(filled) > 0 && *failedPixels_ >= std::max(Pixels(filled), kFailuresAlwaysTried)) return {};
    ++decodingsRun;
    QImage image = decode();
    if (image.isNull() && failedPixels_) *failedPixels_ += Pixels(filled);
    return image;
  }

  // Qt's GIF decoder goes through every pixel of its frames' data, inside the screen or not
  // (ImageCanvas::LargestGifDecoding): the budget judges them before images 0 to `index` are
  // decoded, once.
  void RequireDecodingWithinBudget(int index) {
    if (index <= judgedUpTo_ || !Canvas()) return;
    ImageBytes& bytes = Bytes();
    if (const std::optional<QSize> largest = ImageCanvas::LargestGifDecoding(bytes, index);
        largest && !FitsPictureBudget(largest->width(), largest->height()))
      throw BeyondPictureBudget(largest->width(), largest->height());
    judgedUpTo_ = index;
  }

  bool IsJpeg() const { return IsJpegFormat(reader_.format()); }
  bool IsTiff() const { return reader_.format() == "tiff" || reader_.format() == "tif"; }

  // The colour to make clear in image `index`, which the reader is on, where its PNG's
  // transparency chunk is hidden from the decoder (ImageClaims::ClearColour).
  std::optional<ImageClaims::ClearColour> ClearColour(int index) {
    const QByteArray format = reader_.format();
    if (format != "png" && format != "ico" && format != "cur" && format != "icns") return std::nullopt;
    ImageBytes& bytes = Bytes();
    return ImageClaims::HiddenClearColourOf(bytes, index);
  }

  // Image `index`, which the reader is on, decoded at `decoded` and turned the way up its
  // orientation tag says; a null image when it cannot be. A TIFF of samples in planes of their
  // own that Qt's decoder reads wrong is read plane by plane (TiffPlanes.h), scaled and turned as
  // Qt's reader does.
  QImage Decoded(int index, QSize stored, QSize decoded) {
    const QImage::Format format = reader_.imageFormat();
    bytes_.reset();
    if (std::optional<QImage> planes = IsTiff() ? TiffPlanes::Read(shown_, index, format) : std::nullopt) {
      if (planes->size() != stored) return {};
      if (decoded != stored) *planes = Allocated(planes->scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
      return Turned(*planes, reader_.transformation());
    }
    QImage image = ToFill(stored, decoded, format);
    return Decode(&image) ? image : QImage();
  }

  // The image handed to the decoder, which fills one of the size and `format` it makes in place of
  // making its own. A photograph is decoded at `decoded` into pixels of its own (PictureMemory.h),
  // which its decoder fills as they are. Other decoders are handed an image at the size stored,
  // which they decode before any scaling, in the format they tell, blank: several leave pixels
  // that their data never reaches as they were (a run-length BMP that ends early, skips pixels or
  // is cut short), which then come out as zeros, as the rest of those formats gives them, and
  // never as whatever the memory held. A picture keeps RGB32 or ARGB32 pixels: those of another
  // format as wide or wider are converted to them in place (PictureQt::Split, PaintSurface).
  QImage ToFill(QSize stored, QSize decoded, QImage::Format format) {
    if (IsJpeg()) return decoded.isValid() ? NewPictureImage(decoded.width(), decoded.height(), QImage::Format_RGB32) : QImage();
    if (!stored.isValid() || format == QImage::Format_Invalid) return {};
    const bool convertedInPlace = QImage::toPixelFormat(format).bitsPerPixel() >= 32 && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32;
    return NewBlankPictureImage(stored.width(), stored.height(), format, convertedInPlace);
  }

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
    ClearTheCanvasFirst();
    PadTheLastRow();
  }

  // The decoder of a BMP whose last row lacks its padding at the end of the file is shown the
  // file followed by the padding, in zeros (ImageClaims::MissingBmpPadding), so that it reads that
  // row from the file's bytes.
  void PadTheLastRow() {
    ImageBytes& bytes = Bytes();
    shown_.AppendZeros(ImageClaims::MissingBmpPadding(bytes));
  }

  // The decoder is shown the bytes with the flag that makes it clear its canvas
  // (ImageCanvas::FlagThatClearsTheCanvas), so that no pixel of the image is memory it left unset.
  void ClearTheCanvasFirst() {
    ImageBytes& bytes = Bytes();
    if (const std::optional<ImageCanvas::CanvasFlag> flag = ImageCanvas::FlagThatClearsTheCanvas(bytes))
      shown_.Change(flag->At, static_cast<char>(bytes.Byte(flag->At) | static_cast<uint32_t>(flag->Flag)));
  }

  // The bytes from where the image starts: those in memory where the device is a buffer over
  // them, where they lie; a file's, a window at a time. Every check reads them through one
  // object, which keeps what they read first (ImageBytes.h), until a decoder reads them.
  ImageBytes& Bytes() {
    if (!bytes_) {
      if (!readable_) {
        bytes_.emplace(std::string_view());
      } else if (const auto* buffer = qobject_cast<const QBuffer*>(&source_)) {
        const QByteArray& data = buffer->data();
        const qsizetype start = std::min<qsizetype>(start_, data.size());
        bytes_.emplace(std::string_view(data.constData() + start, static_cast<size_t>(data.size() - start)));
      } else {
        bytes_.emplace(source_, start_);
      }
    }
    return *bytes_;
  }

  // The decoder reads the bytes from here on: the checks' window is given back first.
  bool Decode(QImage* image) {
    bytes_.reset();
    return reader_.read(image);
  }

  QIODevice& source_;
  bool readable_;
  qint64 start_;
  EditedDevice shown_;  // what the decoder reads
  QImageReader reader_;
  std::optional<ImageBytes> bytes_;  // what the checks read, until a decoder reads
  std::optional<int> headerHeld_;  // the image whose bytes were found to hold its header
  std::optional<int> wholeHeld_;   // the image whose bytes were found to hold it whole
  std::optional<std::optional<ImageCanvas::Canvas>> canvas_;  // once found
  int judgedUpTo_ = -1;  // the images whose decoding the budget has judged, from 0
  std::optional<std::pair<int, std::optional<ImageClaims::IconPng>>> iconPng_;  // for the image last asked about
  int64_t* failedPixels_;
};

// The file's own format where its name gives one whose reader accepts it, as Qt reads a file
// named to it (a TGA whose content another reader would claim); otherwise none, for the content
// to decide.
QByteArray FormatByName(const QString& path, QIODevice& device) {
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  if (suffix.isEmpty() || !device.isOpen() || !QImageReader::supportedImageFormats().contains(suffix)) return {};
  QImageReader probe(&device, suffix);
  probe.setDecideFormatFromContent(false);
  const bool accepted = probe.canRead();
  device.seek(0);
  return accepted ? suffix : QByteArray();
}

// What tells a file apart from itself rewritten: its node, its size, the time of its last
// modification and that of its last change, which no program can set back as it can the other.
struct Identity {
  int64_t Device = 0;
  int64_t Node = 0;
  int64_t Size = 0;
  int64_t ModifiedNs = 0;
  int64_t ChangedNs = 0;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const QFile& file) {
  struct stat status {};
  if (fstat(file.handle(), &status) != 0) return std::nullopt;
  const auto ns = [](const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; };
  return Identity{static_cast<int64_t>(status.st_dev), static_cast<int64_t>(status.st_ino), status.st_size, ns(status.st_mtim), ns(status.st_ctim)};
}

QFile& Opening(QFile& file) {
  // The decoder reads through a buffer of its own (EditedDevice).
  file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  return file;
}

}  // namespace

// The file, opened here rather than by a reader, so that its bytes are checked before any decoder
// reads them, a window at a time, and decoded from the file; one that cannot be read twice (a
// FIFO) is read once into memory. And the reader that answers the questions while they follow its
// order, as long as the file is the one it checked.
struct ImageFile::Opened::State {
  State(const QString& path, const QByteArray& readerFormat)
      : file(path), readable(Opening(file)), device(readable.Device()),
        format(readerFormat.isEmpty() ? FormatByName(path, device) : readerFormat) {}

  Reader& Fresh() {
    reader.reset();
    if (device.isOpen()) device.seek(0);
    checked = IdentityOf(file);
    reader = std::make_unique<Reader>(device, format, &failedPixels);
    on = -1;
    moved = false;
    return *reader;
  }

  // What the reader found held, the image decoded to tell its size and the decodings that failed
  // are forgotten where the file was rewritten since the reader was made, so that its new bytes
  // are checked before they are decoded, and tried.
  void ForgetAChangedFile() {
    if (!reader || &device != &file || IdentityOf(file) == checked) return;
    reader.reset();
    sized = QImage();
    sizedIndex = -1;
    failedPixels = 0;
  }

  // The reader, for what it tells whatever image it is on.
  Reader& Any() { return reader ? *reader : Fresh(); }

  // The reader positioned on image `index`, with nothing decoded since; a fresh one where the
  // reader is elsewhere. Null when there is no such image.
  Reader* On(int index) {
    if (!reader || moved || (on != -1 && on != index)) Fresh();
    if (on != index) {
      moved = true;  // until it is known to be there
      if (!reader->Seek(index)) return nullptr;
      on = index;
      moved = false;
    }
    return reader.get();
  }

  QFile file;
  Rereadable readable;
  QIODevice& device;
  QByteArray format;
  std::unique_ptr<Reader> reader;
  std::optional<Identity> checked;  // the file's when the reader was made
  int on = -1;         // the image the reader is positioned on
  bool moved = false;  // whether it has decoded since, or may be elsewhere
  // An image decoded to tell its size, for a read of it.
  QImage sized;
  int sizedIndex = -1;
  int64_t failedPixels = 0;  // what the decodings that made no image were to fill
};

namespace ImageFile {

void KeepAllocationLimit() {
  if (QImageReader::allocationLimit() != kAllocationLimitMB) QImageReader::setAllocationLimit(kAllocationLimitMB);
}

Opened::Opened(const QString& path, const QByteArray& format) : state_(std::make_unique<State>(path, format)) {}

Opened::~Opened() = default;

int Opened::Count() {
  state_->ForgetAChangedFile();
  if (!state_->Any().Holds(Reach::Whole, 0)) return 0;
  Reader* first = state_->On(0);
  if (!first) return 0;
  const std::optional<ImageCanvas::Canvas>& canvas = first->Canvas();
  return canvas && canvas->Count > 0 ? canvas->Count : std::max(1, first->Qt().imageCount());
}

QSize Opened::Size(int index) {
  state_->ForgetAChangedFile();
  Reader& reader = state_->Any();
  if (index < 0 || !reader.Holds(Reach::Whole, index)) return {};
  // Every image of a canvas is decoded at the canvas's size.
  if (reader.Canvas()) return index < Count() ? state_->reader->Stored(index) : QSize();
  Reader* on = state_->On(index);
  if (!on) return {};
  const QSize size = on->Told(index);
  if (size.isValid()) return on->Shown(size);
  // Decoders that cannot tell the size without decoding: the image is kept for a read of it.
  state_->moved = true;
  state_->sized = on->ReadScaled(index, {});
  state_->sizedIndex = index;
  return state_->sized.size();
}

QImage Opened::Read(int index, QSize scaledSize) {
  state_->ForgetAChangedFile();
  if (index == state_->sizedIndex && !state_->sized.isNull() && (scaledSize.isEmpty() || scaledSize == state_->sized.size())) {
    state_->sizedIndex = -1;
    return std::exchange(state_->sized, QImage());
  }
  Reader* on = state_->On(index);
  if (!on) return {};
  state_->moved = true;
  return on->ReadScaled(index, scaledSize);
}

int64_t Decodings() { return decodingsRun; }

int Count(const QString& path, const QByteArray& format) { return Opened(path, format).Count(); }

QSize Size(const QString& path, int index, const QByteArray& format) { return Opened(path, format).Size(index); }

QImage Read(const QString& path, int index, const QByteArray& format, QSize scaledSize) {
  return Opened(path, format).Read(index, scaledSize);
}

QImage Read(QIODevice& device, QByteArray& format, QSize scaledSize) {
  const Rereadable readable(device);
  Reader reader(readable.Device(), {});
  format = reader.Qt().format();
  if (!reader.Seek(0)) return {};
  return reader.ReadScaled(0, scaledSize);
}

Header ReadHeader(QIODevice& device) {
  const Rereadable readable(device);
  Reader reader(readable.Device(), {});
  if (!reader.Seek(0)) return {};
  return {reader.Qt().format(), reader.Shown(reader.Stored(0))};
}

bool IsSingleScanJpeg(std::string_view bytes) { return ::IsSingleScanJpeg(bytes); }

}  // namespace ImageFile
