#include "ImageClaims.h"

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using ImageClaims::Reach;

// A canvas that a decoder fills before it draws a frame into it may claim this many pixels,
// whatever its bytes: tens of megabytes at most.
constexpr int64_t kAnyCanvasPixels = 4'000'000;
// Beyond, a GIF's or an MNG's canvas claims no more pixels than its bytes could encode: an LZW
// code of at least 3 bits stands for at most 4096 pixels, and deflate packs fewer.
constexpr int64_t kMostPixelsPerByte = 4096 * 8 / 3;

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kMngSignature("\x8aMNG\r\n\x1a\n", 8);
// Where Qt's TGA decoder finds it: the last bytes of the file.
constexpr std::string_view kTgaSignature("TRUEVISION-XFILE.\0", 18);
constexpr qint64 kTgaHeaderBytes = 18;
constexpr qint64 kBmpFileHeaderBytes = 14;
constexpr qint64 kIcoDirectoryBytes = 6;
constexpr qint64 kIcoEntryBytes = 16;

// The image's bytes at offsets from its start; what lies past the end reads as missing.
class Bytes {
public:
  Bytes(QIODevice& device, qint64 start) : device_(device), start_(start), size_(std::max<qint64>(0, device.size() - start)) {}

  qint64 Size() const { return size_; }

  // `count` bytes at `at`; fewer when the end comes first.
  QByteArray At(qint64 at, qint64 count) const {
    if (at < 0 || at >= size_ || !device_.seek(start_ + at)) return {};
    return device_.read(std::min(count, size_ - at));
  }

  // Whether the bytes at `at` are `text`.
  bool Match(qint64 at, std::string_view text) const {
    const QByteArray found = At(at, static_cast<qint64>(text.size()));
    return std::string_view(found.constData(), static_cast<size_t>(found.size())) == text;
  }

private:
  QIODevice& device_;
  qint64 start_;
  qint64 size_;
};

// Fields of bytes read with Bytes::At; a field past their end reads 0.
uint32_t Byte(const QByteArray& b, qsizetype at) { return at < b.size() ? static_cast<uint8_t>(b[at]) : 0; }
uint32_t Little16(const QByteArray& b, qsizetype at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
uint32_t Little24(const QByteArray& b, qsizetype at) { return Little16(b, at) | Byte(b, at + 2) << 16; }
uint32_t Little32(const QByteArray& b, qsizetype at) { return Little24(b, at) | Byte(b, at + 3) << 24; }
uint32_t Big32(const QByteArray& b, qsizetype at) { return Byte(b, at) << 24 | Byte(b, at + 1) << 16 | Byte(b, at + 2) << 8 | Byte(b, at + 3); }
std::string_view Type(const QByteArray& b, qsizetype at) {
  return at + 4 <= b.size() ? std::string_view(b.constData() + at, 4) : std::string_view();
}

bool CanvasEncodable(int64_t pixels, qint64 bytes) { return pixels <= kAnyCanvasPixels || pixels / kMostPixelsPerByte <= bytes; }

// PNG and MNG: every chunk from `at`, with its checksum, lies before `end`, up to the chunk that
// ends the stream; for a header, up to the first of image data, where reading the header stops.
// libpng reserves and fills a chunk's claimed length before it reads it.
bool ChunksHeld(const Bytes& bytes, qint64 at, qint64 end, Reach reach) {
  constexpr qint64 kChunkHeadBytes = 8, kChecksumBytes = 4;
  while (end - at >= kChunkHeadBytes) {
    const QByteArray head = bytes.At(at, kChunkHeadBytes);
    const std::string_view type = Type(head, 4);
    if (reach == Reach::Header && type == "IDAT") return true;
    const qint64 next = at + kChunkHeadBytes + Big32(head, 0) + kChecksumBytes;
    if (next > end) return false;
    if (type == "IEND" || type == "MEND") return true;
    at = next;
  }
  return true;
}

// MNG: the decoder fills a canvas of the frame size in the MHDR chunk that follows the signature.
bool MngCanvasHeld(const Bytes& bytes) {
  const QByteArray header = bytes.At(static_cast<qint64>(kMngSignature.size()), 16);
  return Type(header, 4) != "MHDR" || CanvasEncodable(int64_t{Big32(header, 8)} * Big32(header, 12), bytes.Size());
}

// GIF: the pixels the first frame reaches, with its offset on the screen.
int64_t GifFirstFrameExtent(const Bytes& bytes, const QByteArray& screen) {
  const uint32_t flags = Byte(screen, 10);
  qint64 at = 13 + ((flags & 0x80) ? 3 << ((flags & 0x07) + 1) : 0);
  // Extensions before it: an introducer, a label, and sub-blocks up to an empty one.
  while (Byte(bytes.At(at, 1), 0) == 0x21) {
    at += 2;
    for (uint32_t length = 1; length != 0; at += length) length = Byte(bytes.At(at++, 1), 0);
  }
  const QByteArray frame = bytes.At(at, 10);
  if (Byte(frame, 0) != 0x2C) return 0;
  return int64_t{Little16(frame, 1) + Little16(frame, 5)} * (Little16(frame, 3) + Little16(frame, 7));
}

// GIF: the decoder fills a canvas of the logical screen (of the first frame where the screen is
// empty) before it decodes the frame into it.
bool GifHeld(const Bytes& bytes) {
  const QByteArray screen = bytes.At(0, 13);
  const int64_t screenPixels = int64_t{Little16(screen, 6)} * Little16(screen, 8);
  return CanvasEncodable(screenPixels > 0 ? screenPixels : GifFirstFrameExtent(bytes, screen), bytes.Size());
}

// Animated WebP: the decoder fills a canvas of the size in the VP8X chunk once it has decoded the
// first frame; beyond what that frame covers, nothing draws it.
bool WebpHeld(const Bytes& bytes) {
  int64_t canvas = 0;
  bool animated = false;
  for (qint64 at = 12; bytes.Size() - at >= 8;) {
    const QByteArray chunk = bytes.At(at, 20);
    const std::string_view type = Type(chunk, 0);
    if (type == "VP8X") {
      animated = Byte(chunk, 8) & 0x02;
      canvas = int64_t{Little24(chunk, 12) + 1} * (Little24(chunk, 15) + 1);
    } else if (type == "ANMF") {
      return !animated || canvas <= std::max(kAnyCanvasPixels, int64_t{Little24(chunk, 14) + 1} * (Little24(chunk, 17) + 1));
    }
    const qint64 length = Little32(chunk, 4);
    at += 8 + length + (length & 1);
  }
  return true;
}

// BMP: rows stored uncompressed need their bytes (the last row's padding aside) after the
// headers; run lengths may stand for far more pixels than bytes and pass.
bool BmpHeld(const Bytes& bytes) {
  const QByteArray header = bytes.At(0, 34);
  const uint32_t infoBytes = Little32(header, 14);
  int64_t width = 0, height = 0;
  uint32_t depth = 0, compression = 0;
  if (infoBytes == 12) {
    width = Little16(header, 18);
    height = Little16(header, 20);
    depth = Little16(header, 24);
  } else if (infoBytes >= 40) {
    width = static_cast<int32_t>(Little32(header, 18));
    height = std::abs(int64_t{static_cast<int32_t>(Little32(header, 22))});  // negative: stored top down
    depth = Little16(header, 28);
    compression = Little32(header, 30);
  }
  constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
  if ((compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) || width <= 0 || height <= 0 || depth == 0)
    return true;
  const qint64 available = bytes.Size() - kBmpFileHeaderBytes - infoBytes;
  const int64_t rowBits = width * depth;
  const int64_t lastRow = (rowBits + 7) / 8;
  const int64_t stride = (rowBits + 31) / 32 * 4;
  return lastRow <= available && height - 1 <= (available - lastRow) / stride;
}

// TGA: the decoder reads every pixel of an uncompressed image one call at a time, past the end
// of the file too.
bool TgaHeld(const Bytes& bytes) {
  const QByteArray header = bytes.At(0, kTgaHeaderBytes);
  constexpr uint32_t kColourMapped = 1, kTrueColour = 2, kGrey = 3;
  const uint32_t type = Byte(header, 2);
  if (type != kColourMapped && type != kTrueColour && type != kGrey) return true;
  const int64_t pixels = int64_t{Little16(header, 12)} * Little16(header, 14);
  return pixels * ((Byte(header, 16) + 7) / 8) <= bytes.Size() - kTgaHeaderBytes - Byte(header, 0);
}

// ICO and CUR: an entry that holds a PNG is decoded as one, from the bytes the entry gives it.
bool IcoEntryHeld(const Bytes& bytes, int index) {
  const QByteArray entry = bytes.At(kIcoDirectoryBytes + kIcoEntryBytes * index, kIcoEntryBytes);
  const qint64 at = Little32(entry, 12);
  const qint64 end = std::min(bytes.Size(), at + Little32(entry, 8));
  return entry.size() < kIcoEntryBytes || !bytes.Match(at, kPngSignature) ||
         ChunksHeld(bytes, at + static_cast<qint64>(kPngSignature.size()), end, Reach::Whole);
}

// ICNS: an element that holds a PNG is decoded as one, from the element's bytes.
bool IcnsHeld(const Bytes& bytes) {
  constexpr qint64 kElementHeadBytes = 8;
  for (qint64 at = kElementHeadBytes; bytes.Size() - at >= kElementHeadBytes;) {
    const qint64 length = Big32(bytes.At(at, kElementHeadBytes), 4);
    if (length < kElementHeadBytes) return true;
    const qint64 data = at + kElementHeadBytes;
    if (bytes.Match(data, kPngSignature) &&
        !ChunksHeld(bytes, data + static_cast<qint64>(kPngSignature.size()), std::min(bytes.Size(), at + length), Reach::Whole))
      return false;
    at += length;
  }
  return true;
}

bool IsIco(const QByteArray& head) {
  const uint32_t type = Little16(head, 2);
  return head.size() >= 6 && Little16(head, 0) == 0 && (type == 1 || type == 2) && Little16(head, 4) > 0;
}

bool IsTga(const Bytes& bytes) {
  return bytes.Size() >= kTgaHeaderBytes + static_cast<qint64>(kTgaSignature.size()) &&
         bytes.Match(bytes.Size() - static_cast<qint64>(kTgaSignature.size()), kTgaSignature);
}

// Every format whose signature the bytes carry is checked: the one a decoder takes them for is
// among them.
bool Holds(const Bytes& bytes, Reach reach, int index) {
  const QByteArray head = bytes.At(0, 16);
  const auto starts = [&head](std::string_view signature) {
    return head.startsWith(QByteArray::fromRawData(signature.data(), static_cast<qsizetype>(signature.size())));
  };
  constexpr qint64 kSignatureBytes = 8;
  if ((starts(kPngSignature) || starts(kMngSignature)) && !ChunksHeld(bytes, kSignatureBytes, bytes.Size(), reach)) return false;
  if (reach == Reach::Header) return true;
  if (starts(kMngSignature) && !MngCanvasHeld(bytes)) return false;
  if (starts("GIF8") && !GifHeld(bytes)) return false;
  if (starts("RIFF") && head.mid(8, 4) == "WEBP" && !WebpHeld(bytes)) return false;
  if (starts("BM") && !BmpHeld(bytes)) return false;
  if (starts("icns") && !IcnsHeld(bytes)) return false;
  if (IsIco(head) && !IcoEntryHeld(bytes, index)) return false;
  return !IsTga(bytes) || TgaHeld(bytes);
}

}  // namespace

namespace ImageClaims {

bool Held(QIODevice& device, qint64 start, Reach reach, int index) {
  if (!device.isOpen() || device.isSequential() || index < 0) return true;
  const qint64 position = device.pos();
  const bool held = Holds(Bytes(device, start), reach, index);
  device.seek(position);
  return held;
}

}  // namespace ImageClaims
