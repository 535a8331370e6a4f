#include "ImageCanvas.h"

#include <algorithm>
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

}  // namespace ImageCanvas
