#include "JpegScans.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
constexpr uint8_t kMarkerStart = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;

uint8_t At(std::string_view bytes, size_t index) { return static_cast<uint8_t>(bytes[index]); }

// Markers without a length: the restarts and TEM.
bool StandsAlone(uint8_t marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

// The frames of progressive pictures (Huffman and arithmetic, with and without differential).
bool Progressive(uint8_t marker) { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }

// The index of the marker that ends the entropy-coded data starting at `from`: a 0xFF byte
// followed by neither a stuffed zero nor a restart.
size_t EndOfScanData(std::string_view bytes, size_t from) {
  while (from + 1 < bytes.size()) {
    const void* found = std::memchr(bytes.data() + from, kMarkerStart, bytes.size() - from - 1);
    if (!found) return bytes.size();
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
    const uint8_t next = At(bytes, at + 1);
    if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) return at;
    from = at + 2;
  }
  return bytes.size();
}
}  // namespace

bool IsSingleScanJpeg(std::string_view bytes) {
  if (bytes.size() < 4 || At(bytes, 0) != kMarkerStart || At(bytes, 1) != kStartOfImage) return false;
  int scans = 0;
  size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (At(bytes, at) != kMarkerStart) return false;
    const uint8_t marker = At(bytes, at + 1);
    if (marker == kMarkerStart) {  // fill byte
      ++at;
      continue;
    }
    if (marker == kEndOfImage) break;
    if (StandsAlone(marker)) {
      at += 2;
      continue;
    }
    if (Progressive(marker) || at + 3 >= bytes.size()) return false;
    const size_t length = static_cast<size_t>(At(bytes, at + 2)) << 8 | At(bytes, at + 3);
    at += 2 + length;
    if (marker != kStartOfScan) continue;
    if (++scans > 1) return false;
    at = EndOfScanData(bytes, at);
  }
  return scans == 1;
}
