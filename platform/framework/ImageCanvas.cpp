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

// GIF: the logical screen; a side of it that is 0 is where the first frame reaches.
std::optional<Canvas> GifCanvas(ImageBytes& bytes) {
  QSize screen(Side(bytes.Little16(6)), Side(bytes.Little16(8)));
  if (!screen.isEmpty()) return Canvas{"gif", screen};
  const uint32_t flags = bytes.Byte(10);
  qint64 at = 13 + ((flags & 0x80) ? 3 << ((flags & 0x07) + 1) : 0);
  // Extensions before the frame: an introducer, a label, and sub-blocks up to an empty one.
  while (bytes.Byte(at) == 0x21) {
    at += 2;
    for (uint32_t length = 1; length != 0 && at < bytes.Size(); at += length) length = bytes.Byte(at++);
  }
  if (bytes.Byte(at) != 0x2C) return std::nullopt;
  if (screen.width() == 0) screen.setWidth(Side(bytes.Little16(at + 1) + bytes.Little16(at + 5)));
  if (screen.height() == 0) screen.setHeight(Side(bytes.Little16(at + 3) + bytes.Little16(at + 7)));
  return Canvas{"gif", screen};
}

// MNG: the frame size in the MHDR chunk that follows the signature; one image, as Qt's reader
// counts before it has decoded them all.
std::optional<Canvas> MngCanvas(ImageBytes& bytes) {
  if (bytes.At(12, 4) != "MHDR") return std::nullopt;
  const QSize frame(Side(bytes.Big32(16)), Side(bytes.Big32(20)));
  if (frame.isEmpty()) return std::nullopt;
  return Canvas{"mng", frame, 1};
}

// Animated WebP: the canvas in the VP8X chunk, and a frame for each ANMF chunk.
std::optional<Canvas> WebpCanvas(ImageBytes& bytes) {
  constexpr uint32_t kAnimation = 0x02;
  Canvas canvas{"webp"};
  bool animated = false;
  for (qint64 at = 12; bytes.Size() - at >= 8;) {
    const std::string_view type = bytes.At(at, 4);
    const qint64 length = bytes.Little32(at + 4);
    if (type == "VP8X") {
      animated = bytes.Byte(at + 8) & kAnimation;
      canvas.Size = QSize(Side(bytes.Little24(at + 12) + 1), Side(bytes.Little24(at + 15) + 1));
    } else if (type == "ANMF") {
      ++canvas.Count;
    }
    at += 8 + length + (length & 1);
  }
  if (!animated || canvas.Count == 0) return std::nullopt;
  return canvas;
}

}  // namespace

namespace ImageCanvas {

std::optional<Canvas> Of(ImageBytes& bytes) {
  if (bytes.Match(0, "GIF8")) return GifCanvas(bytes);
  if (bytes.Match(0, kMngSignature)) return MngCanvas(bytes);
  if (bytes.Match(0, "RIFF") && bytes.Match(8, "WEBP")) return WebpCanvas(bytes);
  return std::nullopt;
}

}  // namespace ImageCanvas
