#include "ImageClaims.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <zlib.h>

#include "IcnsEntries.h"
#include "ImageBytes.h"
#include "JpegScans.h"
#include "TiffJpegParts.h"

namespace {

using ImageClaims::ByteEdit;
using ImageClaims::Reach;

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::string_view kMngSignature("\x8aMNG\r\n\x1a\n", 8);
constexpr qint64 kSignatureBytes = 8;
// Where Qt's TGA decoder finds it: the last bytes of the file.
constexpr std::string_view kTgaSignature("TRUEVISION-XFILE.\0", 18);
constexpr qint64 kTgaHeaderBytes = 18;
constexpr qint64 kBmpFileHeaderBytes = 14;
constexpr qint64 kIcoDirectoryBytes = 6;
constexpr qint64 kIcoEntryBytes = 16;

constexpr qint64 kChunkTypeAt = 4, kChunkHeadBytes = 8, kChecksumBytes = 4;

std::string LettersOf(uint32_t type) {
  return {static_cast<char>(type >> 24), static_cast<char>(type >> 16), static_cast<char>(type >> 8), static_cast<char>(type)};
}

bool IsPngText(uint32_t type) { return type == FourLetters("tEXt") || type == FourLetters("zTXt") || type == FourLetters("iTXt"); }

// A 16-bit RGB PNG, as its header chunk at `at` says: Qt's decoder reads one wrong where it has a
// transparency chunk (ImageClaims::ClearColour).
bool IsRgb16(ImageBytes& bytes, qint64 headerAt) {
  constexpr uint32_t kRgb = 2;
  constexpr qint64 kDepthAt = kChunkHeadBytes + 8, kColourTypeAt = kDepthAt + 1;
  return bytes.Byte(headerAt + kDepthAt) == 16 && bytes.Byte(headerAt + kColourTypeAt) == kRgb;
}

// Hides chunks from libpng, each renamed private: the case of its second letter, the private
// bit, turned. A CRC of the same number of bytes changes by the CRC of what changed, so the
// checksum of a chunk hidden alone is mended from the name and the length alone, without reading
// the data. That change is found anew only for another name or length than the last chunk's.
// Chunks hidden one right after another, as a file's many text chunks are, are joined into one,
// the first's length made that of them all and the last's checksum that of them all: libpng
// skips one chunk where it skipped each, and the decoder's device keeps three changes for them
// where it kept two a chunk, megabytes for a file of many small chunks. Their checksum is worked
// out from their bytes, read once more, so that a chunk joins only while those joined hold
// kMostJoinedBytes at most: a larger one (a text bomb's) is hidden alone, unread.
class ChunkHider {
public:
  explicit ChunkHider(const ImageClaims::Hide& hide) : hide_(hide) {}

  // The chunk of type `type` and `length` bytes of data at `at`, which may follow the last one
  // hidden: hidden once the chunks that follow it are known (End).
  void Hide(ImageBytes& bytes, qint64 at, uint32_t type, uint32_t length) {
    const qint64 dataEnd = at + kChunkHeadBytes + length;
    if (joined_ > 0 && at == end_ + kChecksumBytes && dataEnd - (first_ + kChunkHeadBytes) <= kMostJoinedBytes) {
      if (joined_ == 1) checksum_ = ChecksumOf(bytes, CrcOf(Renamed(firstType_)), first_ + kChunkHeadBytes, end_);
      checksum_ = ChecksumOf(bytes, checksum_, end_, dataEnd);
      end_ = dataEnd;
      ++joined_;
      return;
    }
    End(bytes);
    first_ = at;
    firstType_ = type;
    firstLength_ = length;
    end_ = dataEnd;
    joined_ = 1;
  }

  // Hides the chunks gathered: where a chunk that is not hidden comes, and where the walk ends.
  void End(ImageBytes& bytes) {
    if (joined_ == 1) {
      HideAlone(bytes, first_, firstType_, firstLength_);
    } else if (joined_ > 1) {
      Write(first_, static_cast<uint32_t>(end_ - first_ - kChunkHeadBytes));
      hide_({first_ + kChunkTypeAt + 1, Renamed(firstType_)[1]});
      Write(end_, checksum_);
    }
    joined_ = 0;
  }

private:
  // As much as a chunk of kept text or an icon's profile holds, and far below what libpng takes
  // for a chunk's length.
  static constexpr qint64 kMostJoinedBytes = qint64{64} << 10;

  void HideAlone(ImageBytes& bytes, qint64 at, uint32_t type, uint32_t length) {
    if (!changeKnown_ || type != changeType_ || length != changeLength_) {
      checksumChange_ = static_cast<uint32_t>(crc32_combine(CrcOf(LettersOf(type)) ^ CrcOf(Renamed(type)), 0, length));
      changeKnown_ = true;
      changeType_ = type;
      changeLength_ = length;
    }
    const qint64 checksumAt = at + kChunkHeadBytes + length;
    hide_({at + kChunkTypeAt + 1, Renamed(type)[1]});
    Write(checksumAt, bytes.Big32(checksumAt) ^ checksumChange_);
  }

  static uint32_t CrcOf(const std::string& name) { return Crc(0, name); }
  static uint32_t Crc(uint32_t crc, std::string_view bytes) {
    return static_cast<uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  }
  // The CRC `crc` carried over the bytes from `from` to `to`, read a part at a time.
  static uint32_t ChecksumOf(ImageBytes& bytes, uint32_t crc, qint64 from, qint64 to) {
    constexpr qint64 kPartBytes = qint64{16} << 10;
    while (from < to) {
      const std::string_view part = bytes.At(from, std::min(kPartBytes, to - from));
      if (part.empty()) break;
      crc = Crc(crc, part);
      from += static_cast<qint64>(part.size());
    }
    return crc;
  }

  // The name of a chunk of type `type` hidden; made anew only for another type than the last.
  const std::string& Renamed(uint32_t type) {
    constexpr char kPrivateBit = 0x20;
    if (renamed_.empty() || type != renamedType_) {
      renamed_ = LettersOf(type);
      renamed_[1] = static_cast<char>(renamed_[1] ^ kPrivateBit);
      renamedType_ = type;
    }
    return renamed_;
  }

  // A field of four bytes, most significant first.
  void Write(qint64 at, uint32_t value) {
    for (int i = 0; i < 4; ++i) hide_({at + i, static_cast<char>(value >> (8 * (3 - i)))});
  }

  const ImageClaims::Hide& hide_;
  std::string renamed_;  // the name of the last type renamed
  uint32_t renamedType_ = 0;
  // What the checksum of the last chunk hidden alone changed by, for its type and length.
  bool changeKnown_ = false;
  uint32_t changeType_ = 0, changeLength_ = 0;
  uint32_t checksumChange_ = 0;
  // The chunks gathered, from the one at `first_` to the data's end at `end_`, and the checksum
  // of them joined, carried up to there.
  int joined_ = 0;
  qint64 first_ = 0;
  uint32_t firstType_ = 0;
  uint32_t firstLength_ = 0;
  qint64 end_ = 0;
  uint32_t checksum_ = 0;
};

// PNG and MNG: the data of every chunk from `at` lies before `end`, up to the chunk `last` that
// ends the stream (an MNG's images end with IEND chunks of their own before its MEND); for a
// header, up to the first image data, where reading the header stops. libpng and libmng reserve a
// chunk's claimed length before they read it; nothing for its checksum. The text chunks on the
// way are hidden where `hide` is given, but for those before the header: libpng refuses a text
// chunk there and skips a private one, so that one hidden would make a damaged file read. So are
// the transparency chunks of a 16-bit RGB PNG (ImageClaims::ClearColour).
bool ChunksHeld(ImageBytes& bytes, qint64 at, qint64 end, Reach reach, std::string_view last, const ImageClaims::Hide& hide = {}) {
  bool headerPassed = false, rgb16 = false;
  ChunkHider hider(hide);
  const uint32_t lastType = FourLetters(last);
  // The chunks gathered are hidden where the walk ends whole.
  const auto held = [&] {
    hider.End(bytes);
    return true;
  };
  while (end - at >= kChunkHeadBytes) {
    const uint32_t type = bytes.Big32(at + kChunkTypeAt);
    if (reach == Reach::Header && type == FourLetters("IDAT")) return held();
    const uint32_t length = bytes.Big32(at);
    const qint64 dataEnd = at + kChunkHeadBytes + length;
    if (dataEnd > end) return false;
    if (type == lastType) return held();
    if (hide && headerPassed && (IsPngText(type) || (rgb16 && type == FourLetters("tRNS"))))
      hider.Hide(bytes, at, type, length);
    else
      hider.End(bytes);
    if (!headerPassed && type == FourLetters("IHDR")) rgb16 = IsRgb16(bytes, at);
    headerPassed = headerPassed || type == FourLetters("IHDR");
    at = dataEnd + kChecksumBytes;
  }
  return held();
}

// BMP stored uncompressed: the rows' bytes available from where the pixels start, the bytes of
// the last row without its padding and of a row with it.
struct BmpRows {
  int64_t height, available, lastRow, stride;
};
std::optional<BmpRows> UncompressedBmpRows(ImageBytes& bytes) {
  const qint64 pixelsAt = bytes.Little32(10);
  const uint32_t infoBytes = bytes.Little32(14);
  int64_t width = 0, height = 0;
  uint32_t depth = 0, compression = 0;
  if (infoBytes == 12) {
    width = bytes.Little16(18);
    height = std::abs(int64_t{static_cast<int16_t>(bytes.Little16(20))});  // negative: stored top down
    depth = bytes.Little16(24);
  } else if (infoBytes >= 40) {
    width = static_cast<int32_t>(bytes.Little32(18));
    height = std::abs(int64_t{static_cast<int32_t>(bytes.Little32(22))});  // negative: stored top down
    depth = bytes.Little16(28);
    compression = bytes.Little32(30);
  }
  constexpr uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
  if ((compression != kRgb && compression != kBitFields && compression != kAlphaBitFields) || width <= 0 || height <= 0 || depth == 0)
    return std::nullopt;
  const int64_t rowBits = width * depth;
  return BmpRows{height, bytes.Size() - std::max(pixelsAt, kBmpFileHeaderBytes + infoBytes), (rowBits + 7) / 8, (rowBits + 31) / 32 * 4};
}

// BMP: the pixels start where the file header says, within the file (Qt's decoder, sent past
// the end, would draw from whatever follows the headers), or right after the headers where it
// says they start among them; rows stored uncompressed need their bytes (the last row's padding
// aside, ImageClaims::MissingBmpPadding) from there; run lengths may stand for far more pixels
// than bytes and pass.
bool BmpHeld(ImageBytes& bytes) {
  if (bytes.Little32(10) > bytes.Size()) return false;
  const std::optional<BmpRows> rows = UncompressedBmpRows(bytes);
  return !rows || (rows->lastRow <= rows->available && rows->height - 1 <= (rows->available - rows->lastRow) / rows->stride);
}

// TGA: the decoder reads every pixel of an uncompressed image one call at a time, past the end
// of the file too.
bool TgaHeld(ImageBytes& bytes) {
  constexpr uint32_t kColourMapped = 1, kTrueColour = 2, kGrey = 3;
  const uint32_t type = bytes.Byte(2);
  if (type != kColourMapped && type != kTrueColour && type != kGrey) return true;
  const int64_t pixels = int64_t{bytes.Little16(12)} * bytes.Little16(14);
  return pixels * ((bytes.Byte(16) + 7) / 8) <= bytes.Size() - kTgaHeaderBytes - bytes.Byte(0);
}

// The size in the header of the PNG at `at`, a side beyond what a QSize holds as its largest;
// nothing where there is no PNG.
std::optional<QSize> PngSize(ImageBytes& bytes, qint64 at) {
  constexpr qint64 kHeaderTypeAt = kSignatureBytes + kChunkTypeAt, kWidthAt = kSignatureBytes + kChunkHeadBytes;
  if (!bytes.Match(at, kPngSignature) || !bytes.Match(at + kHeaderTypeAt, "IHDR")) return std::nullopt;
  const auto side = [&bytes](qint64 fieldAt) { return static_cast<int>(std::min<uint32_t>(bytes.Big32(fieldAt), INT_MAX)); };
  return QSize(side(at + kWidthAt), side(at + kWidthAt + 4));
}

// An icon's PNG of `length` bytes at `at`: decoded as a PNG, from those bytes.
bool IconPngHeld(ImageBytes& bytes, qint64 at, qint64 length, const ImageClaims::Hide& hide) {
  return !bytes.Match(at, kPngSignature) ||
         ChunksHeld(bytes, at + kSignatureBytes, std::min(bytes.Size(), at + length), Reach::Whole, "IEND", hide);
}

// ICO and CUR: where entry `index` of the directory lies.
struct IcoEntry {
  qint64 At, Length;
};
std::optional<IcoEntry> IcoEntryOf(ImageBytes& bytes, int index) {
  const qint64 entry = kIcoDirectoryBytes + kIcoEntryBytes * index;
  if (bytes.Size() < entry + kIcoEntryBytes) return std::nullopt;
  return IcoEntry{bytes.Little32(entry + 12), bytes.Little32(entry + 8)};
}

// ICO and CUR: the entry's image.
bool IcoEntryHeld(ImageBytes& bytes, int index, const ImageClaims::Hide& hide) {
  const std::optional<IcoEntry> entry = IcoEntryOf(bytes, index);
  return !entry || IconPngHeld(bytes, entry->At, entry->Length, hide);
}

// ICNS: no more entries than kMostIcnsEntries; beyond a header, which Qt's reader finds by walking
// every element, image `index` decoded from bytes that hold it (IcnsEntries.h): a PNG checked, and
// its text hidden, as alone, over the bytes its decoder is given.
bool IcnsHeld(ImageBytes& bytes, Reach reach, int index, const ImageClaims::Hide& hide) {
  const IcnsEntries icon(bytes, ImageClaims::kMostIcnsEntries);
  if (icon.TooMany()) return false;
  if (reach == Reach::Header) return true;
  if (const std::optional<IcnsEntries::Span> png = icon.PngOf(index))
    return IconPngHeld(bytes, png->At, png->End - png->At, hide);
  return icon.RawHeld(bytes, index);
}

// The colour that the first whole transparency chunk before the image data of the 16-bit RGB PNG
// at `at`, which ends by `end`, names; libpng takes no other.
std::optional<ImageClaims::ClearColour> PngClearColour(ImageBytes& bytes, qint64 at, qint64 end) {
  constexpr qint64 kRgbBytes = 6;
  if (!bytes.Match(at, kPngSignature) || !IsRgb16(bytes, at + kSignatureBytes)) return std::nullopt;
  for (at += kSignatureBytes; end - at >= kChunkHeadBytes;) {
    const uint32_t type = bytes.Big32(at + kChunkTypeAt);
    const uint32_t length = bytes.Big32(at);
    if (type == FourLetters("IDAT")) break;
    if (type == FourLetters("tRNS") && length == kRgbBytes && end - at >= kChunkHeadBytes + kRgbBytes + kChecksumBytes) {
      const std::string typeAndData(bytes.At(at + kChunkTypeAt, 4 + kRgbBytes));
      const auto* data = reinterpret_cast<const Bytef*>(typeAndData.data());
      if (crc32(0, data, static_cast<uInt>(typeAndData.size())) == bytes.Big32(at + kChunkHeadBytes + kRgbBytes)) {
        const auto sample = [data](int i) { return static_cast<quint16>(data[4 + 2 * i] << 8 | data[5 + 2 * i]); };
        return ImageClaims::ClearColour{sample(0), sample(1), sample(2)};
      }
    }
    at += kChunkHeadBytes + length + kChecksumBytes;
  }
  return std::nullopt;
}

bool IsIco(ImageBytes& bytes) {
  const uint32_t type = bytes.Little16(2);
  return bytes.Size() >= kIcoDirectoryBytes && bytes.Little16(0) == 0 && (type == 1 || type == 2) && bytes.Little16(4) > 0;
}

bool IsTga(ImageBytes& bytes) {
  const auto footer = static_cast<qint64>(kTgaSignature.size());
  return bytes.Size() >= kTgaHeaderBytes + footer && bytes.Match(bytes.Size() - footer, kTgaSignature);
}

// An icon's image `index` where a PNG of it may lie, within the file: the PNG an ICNS icon's walk
// finds for it, or an ICO's or a CUR's directory entry.
struct IconEntrySpan {
  qint64 At, End;
  bool FromIco;
};
std::optional<IconEntrySpan> IconEntrySpanOf(ImageBytes& bytes, int index) {
  if (index < 0) return std::nullopt;
  if (bytes.Match(0, "icns")) {
    const std::optional<IcnsEntries::Span> png = IcnsEntries(bytes, ImageClaims::kMostIcnsEntries).PngOf(index);
    return png ? std::optional(IconEntrySpan{png->At, std::min(bytes.Size(), png->End), false}) : std::nullopt;
  }
  const std::optional<IcoEntry> entry = IsIco(bytes) ? IcoEntryOf(bytes, index) : std::nullopt;
  return entry ? std::optional(IconEntrySpan{entry->At, std::min(bytes.Size(), entry->At + entry->Length), true}) : std::nullopt;
}

}  // namespace

namespace ImageClaims {

// Every format whose signature the bytes carry is checked: the one a decoder takes them for is
// among them.
bool Held(ImageBytes& bytes, Reach reach, int index, const ImageClaims::Hide& hide) {
  if (index < 0) return true;
  if (bytes.Match(0, kPngSignature) && !ChunksHeld(bytes, kSignatureBytes, bytes.Size(), reach, "IEND", hide)) return false;
  if (bytes.Match(0, kMngSignature) && !ChunksHeld(bytes, kSignatureBytes, bytes.Size(), reach, "MEND")) return false;
  if (reach != Reach::BeyondHeader && HasTooManyParts(bytes)) return false;
  if (bytes.Match(0, "icns") && !IcnsHeld(bytes, reach, index, hide)) return false;
  if (reach == Reach::Header) return true;
  if (HasTooManyTiffJpegParts(bytes, index)) return false;
  if (bytes.Match(0, "BM") && !BmpHeld(bytes)) return false;
  if (IsIco(bytes) && !IcoEntryHeld(bytes, index, hide)) return false;
  return !IsTga(bytes) || TgaHeld(bytes);
}

qint64 MissingBmpPadding(ImageBytes& bytes) {
  if (!bytes.Match(0, "BM") || !BmpHeld(bytes)) return 0;
  const std::optional<BmpRows> rows = UncompressedBmpRows(bytes);
  return rows ? std::max<int64_t>(0, rows->height * rows->stride - rows->available) : 0;
}

std::optional<IconPng> IconPngOf(ImageBytes& bytes, int index) {
  const std::optional<IconEntrySpan> span = IconEntrySpanOf(bytes, index);
  const std::optional<QSize> size = span ? PngSize(bytes, span->At) : std::nullopt;
  if (!size) return std::nullopt;
  return IconPng{*size, span->FromIco};
}

std::optional<ClearColour> HiddenClearColourOf(ImageBytes& bytes, int index) {
  if (index < 0) return std::nullopt;
  if (bytes.Match(0, kPngSignature)) return PngClearColour(bytes, 0, bytes.Size());
  const std::optional<IconEntrySpan> span = IconEntrySpanOf(bytes, index);
  return span ? PngClearColour(bytes, span->At, span->End) : std::nullopt;
}

}  // namespace ImageClaims
