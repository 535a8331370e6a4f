#include "TiffJpegParts.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "ImageBytes.h"
#include "JpegScans.h"

namespace {

constexpr uint32_t kJpeg = 7, kOldStyleJpeg = 6;
constexpr uint32_t kWidth = 256, kHeight = 257, kBitsPerSample = 258, kCompression = 259, kStripOffsets = 273, kSamplesPerPixel = 277,
                   kRowsPerStrip = 278, kStripByteCounts = 279, kPlanarConfiguration = 284, kTileWidth = 322, kTileHeight = 323,
                   kTileOffsets = 324, kTileByteCounts = 325, kJpegTables = 347;

// The offsets and byte counts read at a time, so that a walk through a file a window at a time
// goes to and fro between them and the tiles once a batch rather than once a tile: 256 KB.
constexpr size_t kPartsAtATime = 16384;

// The bytes of a field's type; 0 for a type libtiff does not know.
int TypeBytes(uint32_t type) {
  switch (type) {
    case 1: case 2: case 6: case 7: return 1;   // byte, text, signed byte, undefined
    case 3: case 8: return 2;                   // short, signed short
    case 4: case 9: case 11: case 13: return 4;  // long, signed long, float, directory
    case 5: case 10: case 12: case 16: case 17: case 18: return 8;  // rationals, double, long8, signed long8, directory8
    default: return 0;
  }
}

// The values of a directory entry: `count` numbers of `size` bytes from `at`.
struct Values {
  qint64 at = 0;
  uint64_t count = 0;
  int size = 0;
};

class Tiff {
public:
  explicit Tiff(ImageBytes& bytes) : bytes_(bytes) {
    const std::string_view order = bytes.At(0, 2);
    if (order != "II" && order != "MM") return;
    big_ = order == "MM";
    const uint64_t version = Number(2, 2);
    if (version != 42 && version != 43) return;
    wide_ = version == 43;
    first_ = Number(wide_ ? 8 : 4, Offset());
  }

  // Where directory `index` starts, following the chain from the first; none where it leaves
  // the file or comes back to a directory on the way (libtiff reads no directory beyond), which
  // Brent's way finds within twice as many steps as there are directories, keeping two offsets.
  std::optional<qint64> Directory(int index) {
    uint64_t at = first_, seen = first_;
    int sinceSeen = 0, stretch = 1;
    for (int step = 0; at != 0 && step < index; ++step) {
      const std::optional<uint64_t> entries = Entries(at);
      if (!entries) return {};
      at = Number(FirstEntry(static_cast<qint64>(at)) + static_cast<qint64>(*entries) * EntryBytes(), Offset());
      if (at == seen) return {};
      if (++sinceSeen == stretch) {
        seen = at;
        sinceSeen = 0;
        stretch *= 2;
      }
    }
    if (at == 0 || !Entries(at)) return {};
    return static_cast<qint64>(at);
  }

  // The entries of the directory at `at`: as many as its count says that lie in the file.
  std::optional<uint64_t> Entries(uint64_t at) {
    if (bytes_.Size() < CountBytes() || at > static_cast<uint64_t>(bytes_.Size() - CountBytes())) return {};
    const uint64_t count = Number(static_cast<qint64>(at), CountBytes());
    const uint64_t room = (static_cast<uint64_t>(bytes_.Size() - FirstEntry(static_cast<qint64>(at)))) / EntryBytes();
    return std::min(count, room);
  }

  qint64 FirstEntry(qint64 directory) const { return directory + CountBytes(); }
  qint64 EntryBytes() const { return wide_ ? 20 : 12; }
  // The bytes of an offset, or of a value's count; those of a directory's count of entries.
  int Offset() const { return wide_ ? 8 : 4; }
  int CountBytes() const { return wide_ ? 8 : 2; }

  uint32_t Tag(qint64 entry) { return static_cast<uint32_t>(Number(entry, 2)); }

  // The values of the entry at `entry`, within it or where it says; those of them that lie in
  // the file.
  Values ValuesOf(qint64 entry) {
    const int size = TypeBytes(static_cast<uint32_t>(Number(entry + 2, 2)));
    const uint64_t count = Number(entry + 4, Offset());
    if (size == 0) return {};
    const qint64 field = entry + 4 + Offset();
    const bool within = count <= static_cast<uint64_t>(Offset() / size);
    const uint64_t at = within ? static_cast<uint64_t>(field) : Number(field, Offset());
    if (at >= static_cast<uint64_t>(bytes_.Size())) return {};
    return {static_cast<qint64>(at), std::min(count, (static_cast<uint64_t>(bytes_.Size()) - at) / static_cast<uint64_t>(size)), size};
  }

  uint64_t Value(const Values& values, uint64_t i) { return Number(values.at + static_cast<qint64>(i) * values.size, values.size); }

  // A number of `size` bytes at `at`, in the file's order.
  uint64_t Number(qint64 at, int size) {
    const std::string_view field = bytes_.At(at, size);
    uint64_t value = 0;
    for (size_t i = 0; i < field.size(); ++i) {
      const uint64_t byte = static_cast<uint8_t>(field[big_ ? i : field.size() - 1 - i]);
      value = value << 8 | byte;
    }
    return field.size() == static_cast<size_t>(size) ? value : 0;
  }

  ImageBytes& Bytes() { return bytes_; }

private:
  ImageBytes& bytes_;
  bool big_ = false;
  bool wide_ = false;  // BigTIFF
  uint64_t first_ = 0;
};

qint64 Clamped(uint64_t value) { return static_cast<qint64>(std::min<uint64_t>(value, std::numeric_limits<qint64>::max())); }

// What a directory says of its JPEG: the last of each kind of entry, as libtiff takes it.
struct JpegLayout {
  uint64_t compression = 1;
  Values offsets, lengths, tables;
  // What the size of a tile or strip decoded is made of; a strip's width is the image's.
  uint64_t width = 0, height = 0, bits = 1, samples = 1, planar = 1, rowsPerStrip = UINT32_MAX, tileWidth = 0, tileHeight = 0;

  // The most bytes of a tile or strip that libtiff reads: beyond a megabyte, ten times what it
  // decodes to and 4 KB.
  uint64_t MostRead() const {
    constexpr double kMegabyte = 1 << 20, kSlack = 4096, kTimes = 10;
    const bool tiled = tileWidth > 0 && tileHeight > 0;
    // In floating point, where the product cannot wrap; above what it is, if anything.
    const double pixels = tiled ? double(tileWidth) * double(tileHeight) : double(width) * double(std::min(rowsPerStrip, height));
    const double most = std::max(kMegabyte, pixels * double(planar == 1 ? samples : 1) * double(bits) / 8 * kTimes + kSlack);
    return most < 0x1p63 ? static_cast<uint64_t>(most) + 1 : UINT64_MAX;
  }
};

JpegLayout LayoutOf(Tiff& tiff, qint64 directory, uint64_t entries) {
  JpegLayout layout;
  for (uint64_t i = 0; i < entries; ++i) {
    const qint64 entry = tiff.FirstEntry(directory) + static_cast<qint64>(i) * tiff.EntryBytes();
    const uint32_t tag = tiff.Tag(entry);
    // Each a number below 2^32 (a width, a count of rows), so that the size they make stays
    // below 2^64.
    const auto first = [&tiff, entry] {
      const Values values = tiff.ValuesOf(entry);
      return values.count > 0 ? std::min<uint64_t>(tiff.Value(values, 0), UINT32_MAX) : 0;
    };
    if (tag == kCompression) layout.compression = first();
    if (tag == kWidth) layout.width = first();
    if (tag == kHeight) layout.height = first();
    if (tag == kBitsPerSample) layout.bits = std::min<uint64_t>(first(), 64);
    if (tag == kSamplesPerPixel) layout.samples = std::min<uint64_t>(first(), 64);
    if (tag == kRowsPerStrip) layout.rowsPerStrip = first();
    if (tag == kPlanarConfiguration) layout.planar = first();
    if (tag == kTileWidth) layout.tileWidth = first();
    if (tag == kTileHeight) layout.tileHeight = first();
    if (tag == kStripOffsets || tag == kTileOffsets) layout.offsets = tiff.ValuesOf(entry);
    if (tag == kStripByteCounts || tag == kTileByteCounts) layout.lengths = tiff.ValuesOf(entry);
    if (tag == kJpegTables) layout.tables = tiff.ValuesOf(entry);
  }
  return layout;
}

// Whether a tile or strip has too many parts, batch by batch of offsets and byte counts, each
// batch walked in the order of the offsets, where a walk a window at a time reads each window
// once, and a part given more than once in a batch walked once; each no further than libtiff
// reads it, so that parts named over the same bytes cost no more than libtiff's reading them.
bool PartsTooMany(Tiff& tiff, const JpegLayout& layout) {
  const auto before = [](const JpegSpan& a, const JpegSpan& b) { return a.At != b.At ? a.At < b.At : a.Length < b.Length; };
  const uint64_t parts = std::min(layout.offsets.count, layout.lengths.count);
  std::vector<JpegSpan> batch(static_cast<size_t>(std::min<uint64_t>(kPartsAtATime, parts)));
  const uint64_t mostRead = layout.MostRead();
  for (uint64_t first = 0; first < parts; first += kPartsAtATime) {
    const auto count = static_cast<size_t>(std::min<uint64_t>(kPartsAtATime, parts - first));
    for (size_t i = 0; i < count; ++i) batch[i].At = Clamped(tiff.Value(layout.offsets, first + i));
    for (size_t i = 0; i < count; ++i) batch[i].Length = Clamped(std::min(tiff.Value(layout.lengths, first + i), mostRead));
    const auto end = batch.begin() + static_cast<std::ptrdiff_t>(count);
    if (!std::is_sorted(batch.begin(), end, before)) std::sort(batch.begin(), end, before);
    for (auto part = batch.begin(); part != end; ++part)
      if ((part == batch.begin() || before(*(part - 1), *part)) && HasTooManyParts(tiff.Bytes(), *part, kMostTiffJpegScans)) return true;
  }
  return false;
}

}  // namespace

bool HasTooManyTiffJpegParts(ImageBytes& bytes, int index) {
  Tiff tiff(bytes);
  const std::optional<qint64> directory = tiff.Directory(index);
  if (!directory) return false;
  const JpegLayout layout = LayoutOf(tiff, *directory, *tiff.Entries(static_cast<uint64_t>(*directory)));
  if (layout.compression != kJpeg && layout.compression != kOldStyleJpeg) return false;
  if (layout.tables.count > 0 && HasTooManyParts(bytes, {layout.tables.at, static_cast<qint64>(layout.tables.count)}, kMostTiffJpegScans))
    return true;
  return PartsTooMany(tiff, layout);
}
