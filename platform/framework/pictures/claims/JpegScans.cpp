#include "JpegScans.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "ImageBytes.h"

namespace {
constexpr uint32_t kMarkerStart = 0xFF;
constexpr uint32_t kStartOfImage = 0xD8;
constexpr uint32_t kEndOfImage = 0xD9;
constexpr uint32_t kStartOfScan = 0xDA;
// Entropy-coded data is searched for its end this many bytes at a time.
constexpr qint64 kSearchBytes = qint64{1} << 16;

bool IsRestart(uint32_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Markers without a length: the restarts and TEM.
bool StandsAlone(uint32_t marker) { return IsRestart(marker) || marker == 0x01; }

// The frames of progressive pictures (Huffman and arithmetic, with and without differential).
bool Progressive(uint32_t marker) { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }

// The offset of the first 0xFF byte at or after `from`, before `end`; `end` when there is none.
qint64 NextMarkerStart(ImageBytes& bytes, qint64 from, qint64 end) {
  for (; from < end; from += kSearchBytes) {
    const std::string_view window = bytes.At(from, std::min(kSearchBytes, end - from));
    if (const void* found = std::memchr(window.data(), kMarkerStart, window.size()))
      return from + (static_cast<const char*>(found) - window.data());
  }
  return end;
}

// The offset of the next marker at or after `from`, before `end`, where libjpeg finds it: whatever is no marker
// (entropy-coded data with its stuffed zeros and restarts, or bytes that belong nowhere, which
// libjpeg skips with a warning) is passed over.
qint64 NextMarker(ImageBytes& bytes, qint64 from, qint64 end) {
  while ((from = NextMarkerStart(bytes, from, end)) + 1 < end) {
    const uint32_t next = bytes.Byte(from + 1);
    if (next != 0x00 && !IsRestart(next)) return from;
    from += 2;
  }
  return end;
}

// The segments that Qt's decoder has libjpeg keep: comments, APP1 and APP2.
bool Kept(uint32_t marker) { return marker == 0xFE || marker == 0xE1 || marker == 0xE2; }

struct Parts {
  int scans = 0;
  int kept = 0;  // segments
  bool progressive = false;
};

// The parts of the JPEG in `span` of the bytes up to its end of image, counted until there are
// more scans than `mostScans` or more kept segments than `mostKept`; none for bytes that are no
// JPEG.
Parts PartsOf(ImageBytes& bytes, JpegSpan span, int mostScans, int mostKept) {
  Parts parts;
  const qint64 start = std::clamp<qint64>(span.At, 0, bytes.Size());
  const qint64 end = start + std::clamp<qint64>(span.Length, 0, bytes.Size() - start);
  if (end - start < 2 || bytes.Byte(start) != kMarkerStart || bytes.Byte(start + 1) != kStartOfImage) return parts;
  for (qint64 at = start + 2; parts.scans <= mostScans && parts.kept <= mostKept && (at = NextMarker(bytes, at, end)) + 1 < end;) {
    const uint32_t marker = bytes.Byte(at + 1);
    if (marker == kMarkerStart) {  // fill byte
      ++at;
      continue;
    }
    if (marker == kEndOfImage) break;
    at += 2;
    if (StandsAlone(marker)) continue;
    parts.progressive = parts.progressive || Progressive(marker);
    if (marker == kStartOfScan) ++parts.scans;
    if (Kept(marker)) ++parts.kept;
    at += bytes.Byte(at) << 8 | bytes.Byte(at + 1);
  }
  return parts;
}
}  // namespace

bool IsSingleScanJpeg(std::string_view bytes) {
  ImageBytes held(bytes);
  const Parts parts = PartsOf(held, {}, 1, std::numeric_limits<int>::max());
  return parts.scans == 1 && !parts.progressive;
}

bool HasTooManyParts(ImageBytes& bytes, JpegSpan span, int mostScans) {
  const Parts parts = PartsOf(bytes, span, mostScans, kMostJpegKeptSegments);
  return parts.scans > mostScans || parts.kept > kMostJpegKeptSegments;
}
