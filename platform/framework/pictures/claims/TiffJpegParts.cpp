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

uint64_t Times(uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }
uint64_t Plus(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

// What a directory says of its JPEG, as libtiff takes it: the first entry of a tag given twice,
// the others ignored; of StripOffsets and TileOffsets (and of their byte counts), whichever comes
// later, libtiff keeping either in one place.
struct JpegLayout {
  uint64_t compression = 1;
  Values offsets, lengths, tables;
  bool withLengths = false, tiled = false;
  // What the size of a tile or strip decoded is made of; a strip's width is the image's.
  uint64_t width = 0, height = 0, bits = 1, samples = 1, planar = 1, rowsPerStrip = UINT32_MAX, tileWidth = 0, tileHeight = 0;
  // The bytes of the header, the directory and the values it holds apart, which libtiff leaves
  // out of a byte count it estimates; none where an entry's type is unknown, when it gives up.
  std::optional<uint64_t> structure;

  bool Separate() const { return planar == 2; }

  // The bytes a tile or strip decodes to, as libtiff reckons them when it limits what it reads;
  // 0 where it cannot (it then reads the whole count). For a YCbCr JPEG read as YCbCr, libtiff
  // reckons fewer: this is the most.
  uint64_t PartBytes() const {
    const uint64_t across = tiled ? tileWidth : width, rows = tiled ? tileHeight : std::min(rowsPerStrip, height);
    const uint64_t rowBits = Times(Times(across, Separate() ? 1 : samples), bits);
    return Times((rowBits / 8) + (rowBits % 8 != 0), rows);
  }

  // The tiles or strips of the image, for libtiff; 0 where it reads none.
  uint64_t Parts() const {
    const auto howMany = [](uint64_t length, uint64_t step) { return step == 0 ? 0 : length / step + (length % step != 0); };
    const uint64_t parts = tiled ? Times(howMany(width, tileWidth), howMany(height, tileHeight))
                                 : (rowsPerStrip == UINT32_MAX ? 1 : howMany(height, rowsPerStrip));
    return Times(parts, Separate() ? samples : 1);
  }

  // The bytes libtiff reads of a tile or strip whose byte count says `count`: all of them, but
  // beyond a megabyte no more than ten times what it decodes to and 4 KB. The old style's codec
  // reads as far as its decoder asks, up to the count: such a part is walked no further than
  // one of the new style may be read.
  uint64_t Read(uint64_t count) const {
    constexpr uint64_t kMegabyte = 1 << 20, kSlack = 4096, kTimes = 10;
    const uint64_t bytes = PartBytes();
    const uint64_t most = Plus(Times(bytes, kTimes), kSlack);
    if (compression == kOldStyleJpeg) return std::min(count, std::max(kMegabyte, most));
    return count > kMegabyte && bytes != 0 && (count - kSlack) / kTimes > bytes ? most : count;
  }
};

JpegLayout LayoutOf(Tiff& tiff, qint64 directory, uint64_t entries) {
  JpegLayout layout;
  uint64_t apart = 0;
  bool known = true;
  std::vector<uint32_t> taken;
  for (uint64_t i = 0; i < entries; ++i) {
    const qint64 entry = tiff.FirstEntry(directory) + static_cast<qint64>(i) * tiff.EntryBytes();
    const int size = TypeBytes(static_cast<uint32_t>(tiff.Number(entry + 2, 2)));
    known = known && size != 0;
    // Values that do not fit in the entry lie apart.
    const uint64_t bytes = Times(tiff.Number(entry + 4, tiff.Offset()), static_cast<uint64_t>(size));
    if (bytes > static_cast<uint64_t>(tiff.Offset())) apart = Plus(apart, bytes);
    const uint32_t tag = tiff.Tag(entry);
    if (std::find(taken.begin(), taken.end(), tag) != taken.end()) continue;
    taken.push_back(tag);
    const Values values = tiff.ValuesOf(entry);
    // Each a number below 2^32 (a width, a count of rows), so that the size they make stays
    // below 2^64.
    const uint64_t first = values.count > 0 ? std::min<uint64_t>(tiff.Value(values, 0), UINT32_MAX) : 0;
    if (tag == kCompression) layout.compression = first;
    if (tag == kWidth) layout.width = first;
    if (tag == kHeight) layout.height = first;
    if (tag == kBitsPerSample) layout.bits = std::min<uint64_t>(first, 64);
    if (tag == kSamplesPerPixel) layout.samples = std::min<uint64_t>(first, 64);
    if (tag == kRowsPerStrip) layout.rowsPerStrip = first;
    if (tag == kPlanarConfiguration) layout.planar = first;
    if (tag == kTileWidth || tag == kTileHeight) layout.tiled = true;
    if (tag == kTileWidth) layout.tileWidth = first;
    if (tag == kTileHeight) layout.tileHeight = first;
    if (tag == kStripOffsets || tag == kTileOffsets) layout.offsets = values;
    if (tag == kStripByteCounts || tag == kTileByteCounts) layout.lengths = values, layout.withLengths = true;
    if (tag == kJpegTables) layout.tables = values;
  }
  const uint64_t header = tiff.Offset() == 8 ? 16 : 8, count = tiff.CountBytes(), next = tiff.Offset();
  if (known) layout.structure = Plus(Plus(header + count + next, Times(entries, static_cast<uint64_t>(tiff.EntryBytes()))), apart);
  return layout;
}

// The byte counts of the tiles or strips as libtiff takes them: those the directory gives, or,
// where it gives none for a lone strip or tile (one a plane) or a count of 0 for a lone strip, an
// estimate: the file less its structure (shared among the planes), and for the last no further
// than the end of the file. None where libtiff reads no part.
class ByteCounts {
public:
  ByteCounts(Tiff& tiff, const JpegLayout& layout) : tiff_(tiff), layout_(layout) {
    const uint64_t planes = layout.Separate() ? layout.samples : 1;
    if (layout.compression == kJpeg && !layout.withLengths) {
      if (layout.Parts() == planes) Estimate();
    } else if (layout.compression == kJpeg && !layout.tiled && layout.Parts() == 1 && layout.offsets.count > 0 &&
               tiff.Value(layout.offsets, 0) != 0 && (layout.lengths.count == 0 || tiff.Value(layout.lengths, 0) == 0)) {
      Estimate();
    } else {
      parts_ = std::min(layout.offsets.count, layout.lengths.count);
    }
  }

  uint64_t Parts() const { return parts_; }

  // The bytes libtiff reads of part `i` at `at`: no further than the file, where a read ends.
  uint64_t Read(uint64_t i, uint64_t at) {
    const auto size = static_cast<uint64_t>(tiff_.Bytes().Size());
    if (at >= size) return 0;
    uint64_t count = estimated_ ? *estimated_ : tiff_.Value(layout_.lengths, i);
    // The old style's codec reads a part whose count is 0 to the end of the file.
    if (count == 0 && layout_.compression == kOldStyleJpeg) count = size;
    return std::min(layout_.Read(count), size - at);
  }

private:
  void Estimate() {
    if (!layout_.structure) return;
    const auto size = static_cast<uint64_t>(tiff_.Bytes().Size());
    estimated_ = (size < *layout_.structure ? size : size - *layout_.structure) / (layout_.Separate() ? layout_.samples : 1);
    parts_ = std::min(layout_.offsets.count, layout_.Parts());
  }

  Tiff& tiff_;
  const JpegLayout& layout_;
  std::optional<uint64_t> estimated_;
  uint64_t parts_ = 0;
};

// Whether a tile or strip has too many parts, batch by batch of offsets and byte counts, each
// batch walked in the order of the offsets, where a walk a window at a time reads each window
// once, and a part given more than once in a batch walked once; each no further than libtiff
// reads it, so that parts named over the same bytes cost no more than libtiff's reading them.
// Or whether libtiff reads more of the parts, each as often as it is named, than the file and
// what they decode to: parts that claim more bytes than their JPEG, named over the same bytes,
// cost it a read of their bytes each, far more than their decoding.
bool PartsTooMany(Tiff& tiff, const JpegLayout& layout) {
  const auto before = [](const JpegSpan& a, const JpegSpan& b) { return a.At != b.At ? a.At < b.At : a.Length < b.Length; };
  ByteCounts counts(tiff, layout);
  const uint64_t parts = counts.Parts();
  std::vector<JpegSpan> batch(static_cast<size_t>(std::min<uint64_t>(kPartsAtATime, parts)));
  const uint64_t mostRead = Plus(static_cast<uint64_t>(tiff.Bytes().Size()), Times(layout.PartBytes(), parts));
  uint64_t read = 0;
  for (uint64_t first = 0; first < parts; first += kPartsAtATime) {
    const auto count = static_cast<size_t>(std::min<uint64_t>(kPartsAtATime, parts - first));
    for (size_t i = 0; i < count; ++i) {
      const uint64_t at = tiff.Value(layout.offsets, first + i);
      const uint64_t bytes = counts.Read(first + i, at);
      batch[i] = {Clamped(at), Clamped(bytes)};
      read = Plus(read, bytes);
    }
    if (layout.compression == kJpeg && read > mostRead) return true;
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
