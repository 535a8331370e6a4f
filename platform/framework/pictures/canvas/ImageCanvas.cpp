#include "ImageCanvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include "ImageBytes.h"

namespace {

using ImageCanvas::Canvas;

constexpr std::string_view kMngSignature("\x8aMNG\r\n\x1a\n", 8);

// A side read from a header, as Qt's decoders take it; one beyond what a QSize holds is beyond
// any budget all the same.
int Side(uint64_t pixels) { return static_cast<int>(std::min<uint64_t>(pixels, INT_MAX)); }

// GIF: the logical screen. A side of it that is 0 is where the first frame reaches, which Qt's
// reader tells right: it is left 0 here, for the reader to tell.
std::optional<Canvas> GifCanvas(ImageBytes& bytes) { return Canvas{"gif", QSize(Side(bytes.Little16(6)), Side(bytes.Little16(8)))}; }

// MNG: the frame size in the MHDR chunk that follows the signature; one image, as Qt's reader
// counts before it has decoded them all.
std::optional<Canvas> MngCanvas(ImageBytes& bytes) {
  if (bytes.At(12, 4) != "MHDR") return std::nullopt;
  const QSize frame(Side(bytes.Big32(16)), Side(bytes.Big32(20)));
  if (frame.isEmpty()) return std::nullopt;
  return Canvas{"mng", frame, 1};
}

// Animated WebP: its first chunk, VP8X, holds its flags and its canvas.
constexpr qint64 kChunksAt = 12, kChunkHeadBytes = 8;
constexpr qint64 kWebpFlagsAt = kChunksAt + kChunkHeadBytes;
constexpr uint32_t kAnimation = 0x02, kAlpha = 0x10;

bool IsWebp(ImageBytes& bytes) { return bytes.Match(0, "RIFF") && bytes.Match(8, "WEBP"); }
bool IsAnimatedWebp(ImageBytes& bytes) { return IsWebp(bytes) && bytes.Match(kChunksAt, "VP8X") && (bytes.Byte(kWebpFlagsAt) & kAnimation); }

// Animated WebP: the canvas in the VP8X chunk and a frame for each ANMF chunk.
std::optional<Canvas> WebpCanvas(ImageBytes& bytes) {
  if (!IsAnimatedWebp(bytes)) return std::nullopt;
  Canvas canvas{"webp", QSize(Side(bytes.Little24(kChunksAt + 12) + 1), Side(bytes.Little24(kChunksAt + 15) + 1))};
  for (qint64 at = kChunksAt; bytes.Size() - at >= kChunkHeadBytes;) {
    if (bytes.Match(at, "ANMF")) ++canvas.Count;
    const qint64 length = bytes.Little32(at + 4);
    at += kChunkHeadBytes + length + (length & 1);
  }
  if (canvas.Count == 0) return std::nullopt;
  return canvas;
}

// The pixels that Qt's GIF decoder draws from LZW data, counted as it decodes them: its table of
// strings grows by one with each code after the first since a clear code, up to 4096 strings,
// and its codes widen with it; a code not yet in the table is the last string and its first
// pixel. Only the strings' lengths are kept.
class LzwPixels {
public:
  explicit LzwPixels(uint32_t leastCodeBits) : leastCodeBits_(leastCodeBits), clear_(1u << leastCodeBits) {
    std::fill_n(lengths_.begin(), std::min(clear_, kMostStrings), uint16_t{1});
    Clear();
  }

  void Feed(std::string_view data) {
    if (ended_) return;
    for (const char byte : data) {
      bits_ |= uint32_t{static_cast<uint8_t>(byte)} << held_;
      held_ += 8;
      while (held_ >= codeBits_) {
        const uint32_t code = bits_ & mask_;
        bits_ >>= codeBits_;
        held_ -= codeBits_;
        if (code - clear_ < 2 || first_) {
          if (!Special(code)) return;
        } else {
          Take(code);
        }
      }
    }
  }
  int64_t Pixels() const { return pixels_; }

private:
  static constexpr uint32_t kMostStrings = 4096;

  void Clear() {
    codeBits_ = leastCodeBits_ + 1;
    mask_ = (1u << codeBits_) - 1;
    next_ = clear_ + 2;
    widenAt_ = 2 * clear_;
    first_ = true;
  }

  // A clear code, the end code or the first code since a clear one; false at the end.
  bool Special(uint32_t code) {
    if (code == clear_) {
      Clear();
    } else if (code == clear_ + 1) {
      ended_ = true;
      return false;
    } else {
      ++pixels_;
      first_ = false;
      previous_ = 1;
    }
    return true;
  }

  void Take(uint32_t code) {
    const uint32_t length = code < next_ ? lengths_[code] : previous_ + 1u;
    pixels_ += length;
    if (next_ < kMostStrings) {
      lengths_[next_++] = static_cast<uint16_t>(previous_ + 1);
      if (next_ >= widenAt_ && widenAt_ < kMostStrings) {
        widenAt_ *= 2;
        mask_ = (1u << ++codeBits_) - 1;
      }
    }
    previous_ = length;
  }

  uint32_t leastCodeBits_, clear_;
  uint32_t codeBits_ = 0, mask_ = 0, next_ = 0, widenAt_ = 0, previous_ = 0;
  bool first_ = true, ended_ = false;
  uint64_t bits_ = 0;
  uint32_t held_ = 0;
  int64_t pixels_ = 0;
  std::array<uint16_t, kMostStrings> lengths_{};
};

// GIF: the sub-blocks from `at`, up to the empty one that ends them, each one's data handed to
// `take`; where the one after them starts. They are looked through a window at a time, as a
// comment may be millions of them.
template <typename Take>
qint64 SubBlocks(ImageBytes& bytes, qint64 at, Take take) {
  constexpr size_t kWindowBytes = size_t{64} << 10;
  while (at < bytes.Size()) {
    const std::string_view window = bytes.At(at, kWindowBytes);
    size_t i = 0;
    while (i < window.size()) {
      const size_t length = static_cast<uint8_t>(window[i]);
      if (length == 0) return at + static_cast<qint64>(i) + 1;
      // One across the window's end is taken whole from the next, unless the bytes end there.
      if (i + 1 + length > window.size() && window.size() == kWindowBytes) break;
      take(window.substr(i + 1, length));
      i += 1 + length;
    }
    at += static_cast<qint64>(i);
  }
  return at;
}

qint64 ColourTableBytes(uint32_t flags) { return (flags & 0x80) ? qint64{3} << ((flags & 7) + 1) : 0; }

}  // namespace

namespace ImageCanvas {

std::optional<Canvas> Of(ImageBytes& bytes) {
  if (bytes.Match(0, "GIF8")) return GifCanvas(bytes);
  if (bytes.Match(0, kMngSignature)) return MngCanvas(bytes);
  if (IsWebp(bytes)) return WebpCanvas(bytes);
  return std::nullopt;
}

std::optional<CanvasFlag> FlagThatClearsTheCanvas(ImageBytes& bytes) {
  if (!IsAnimatedWebp(bytes) || (bytes.Byte(kWebpFlagsAt) & kAlpha)) return std::nullopt;
  return CanvasFlag{kWebpFlagsAt, static_cast<char>(kAlpha)};
}

std::optional<QSize> LargestGifDecoding(ImageBytes& bytes, int last) {
  if (!bytes.Match(0, "GIF8")) return std::nullopt;
  constexpr qint64 kScreenBytes = 13, kFrameBytes = 10;
  constexpr uint32_t kMostLeastCodeBits = 12;  // beyond, the decoder stops at once
  constexpr int64_t kMostRows = 65535;
  QSize largest(0, 0);
  int frame = 0;
  for (qint64 at = kScreenBytes + ColourTableBytes(bytes.Byte(10)); frame <= last && at < bytes.Size();) {
    const uint32_t introducer = bytes.Byte(at);
    if (introducer == '!') {
      at = SubBlocks(bytes, at + 2, [](std::string_view) {});
    } else if (introducer == ',') {
      const int width = std::max<int>(1, static_cast<int>(bytes.Little16(at + 5)));
      const int64_t height = bytes.Little16(at + 7);
      at += kFrameBytes + ColourTableBytes(bytes.Byte(at + 9));
      const uint32_t leastCodeBits = bytes.Byte(at);
      if (leastCodeBits > kMostLeastCodeBits) break;
      LzwPixels pixels(leastCodeBits);
      // Past as many rows as a picture may have, the rest is beyond the budget all the same.
      const int64_t most = int64_t{width} * kMostRows;
      at = SubBlocks(bytes, at + 1, [&](std::string_view data) {
        if (pixels.Pixels() <= most) pixels.Feed(data);
      });
      const int64_t rows = std::max(height, (pixels.Pixels() + width - 1) / width);
      if (rows * width > int64_t{largest.width()} * largest.height()) largest = QSize(width, Side(static_cast<uint64_t>(rows)));
      ++frame;
    } else {
      break;
    }
  }
  return largest;
}

}  // namespace ImageCanvas
