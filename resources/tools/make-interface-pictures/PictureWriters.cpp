/*
 * Saves images through Qt's writers for JPEG, PNG and BMP, and builds GIF files byte by byte. For
 * a GIF the image is first reduced to indices into its own colour table, then the indices are
 * compressed to LZW codes, which BitPacker joins into bytes. The finished file is assembled in
 * memory, so an image with too many colours fails before anything is opened on disk.
 */
#include "PictureWriters.h"

#include <QFile>
#include <QImageWriter>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {
bool Write(const QImage& image, const QString& path, const char* format, int quality) {
  QImageWriter writer(path, format);
  writer.setQuality(quality);
  writer.setOptimizedWrite(true);
  return writer.write(image);
}

// Codes of variable width, least significant bit first, as GIF packs them.
class BitPacker {
public:
  // Fewer than 8 bits remain between calls and codes are at most 12 wide, so 32 bits are ample.
  // Code 4 and then code 1, both 3 wide, give the bits 001100, or 12.
  void Put(uint32_t code, int width) {
    pending_ |= code << pendingBits_;
    pendingBits_ += width;
    while (pendingBits_ >= 8) {
      bytes_.push_back(uint8_t(pending_ & 0xFF));
      pending_ >>= 8;
      pendingBits_ -= 8;
    }
  }
  std::vector<uint8_t> Finish() {
    // The last byte is filled up with zero bits.
    if (pendingBits_ > 0) bytes_.push_back(uint8_t(pending_ & 0xFF));
    return bytes_;
  }

private:
  std::vector<uint8_t> bytes_;
  uint32_t pending_ = 0;
  int pendingBits_ = 0;
};

// Needs at least one index, each below the clear code. For a minimum size of 2, clear is 4, end is
// 5, the first free code is 6 and codes start 3 bits wide.
std::vector<uint8_t> LzwCompress(const std::vector<uint8_t>& indices, int minCodeSize) {
  constexpr uint32_t kMaxCodes = 4096;
  const uint32_t clear = 1u << minCodeSize;
  const uint32_t end = clear + 1;
  BitPacker out;
  std::unordered_map<uint32_t, uint32_t> table;  // (prefix code << 8 | index) -> code
  int width = minCodeSize + 1;
  uint32_t next = end + 1;
  out.Put(clear, width);
  uint32_t prefix = indices.front();
  for (size_t i = 1; i < indices.size(); ++i) {
    // A prefix stays below 4096 and an index below 256, so each pair has a key of its own.
    const uint32_t key = prefix << 8 | indices[i];
    if (auto found = table.find(key); found != table.end()) {
      prefix = found->second;
      continue;
    }
    out.Put(prefix, width);
    if (next < kMaxCodes) {
      table[key] = next++;
      // The decoder learns each code one step later, so it widens when next reaches 2^width.
      if (next > (1u << width) && width < 12) ++width;
    } else {
      // With all 4096 codes given out, the clear code makes the decoder start afresh, and the
      // table, width and next code must be reset with it.
      out.Put(clear, width);
      table.clear();
      width = minCodeSize + 1;
      next = end + 1;
    }
    prefix = indices[i];
  }
  out.Put(prefix, width);
  out.Put(end, width);
  return out.Finish();
}

// The image with a palette of its own colours; a null image when it has more than 256.
// (Qt's own conversion quantises even when fewer colours would fit.)
QImage ExactlyIndexed(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QImage indexed(rgb.size(), QImage::Format_Indexed8);
  QList<QRgb> palette;
  std::unordered_map<QRgb, int> indexOf;
  for (int y = 0; y < rgb.height(); ++y) {
    uchar* line = indexed.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb colour = rgb.pixel(x, y);
      auto [at, added] = indexOf.try_emplace(colour, int(palette.size()));
      if (added) palette.append(colour);
      // Leaves at the 257th colour, before its index could wrap round in a byte.
      if (palette.size() > 256) return {};
      line[x] = uchar(at->second);
    }
  }
  indexed.setColorTable(palette);
  return indexed;
}

// Low byte first, as GIF stores its numbers: 600 becomes 0x58, 0x02.
void PutWord(QByteArray& bytes, int value) {
  bytes.append(char(value & 0xFF));
  bytes.append(char((value >> 8) & 0xFF));
}
}  // namespace

bool WriteJpeg(const QImage& image, const QString& path, int quality) {
  return Write(image.convertToFormat(QImage::Format_RGB32), path, "jpeg", quality);
}

// PNG loses nothing at any quality; 0 asks for the strongest compression.
bool WritePng(const QImage& image, const QString& path) { return Write(image, path, "png", 0); }

bool WriteBmp(const QImage& image, const QString& path) { return Write(image, path, "bmp", -1); }

bool WriteGif(const QImage& image, const QString& path) {
  const QImage indexed = ExactlyIndexed(image);
  if (indexed.isNull()) return false;
  int tableBits = 1;
  while ((1 << tableBits) < indexed.colorCount()) ++tableBits;

  QByteArray gif("GIF89a");
  PutWord(gif, indexed.width());
  PutWord(gif, indexed.height());
  // The low three bits hold the table size less one: 5 colours need 3 bits, giving 0xF2 and a
  // table of 8 entries. The loop below fills the spare ones with black.
  gif.append(char(0x80 | 0x70 | (tableBits - 1)));  // global table, 8-bit colour resolution
  gif.append(char(0));
  gif.append(char(0));
  for (int i = 0; i < (1 << tableBits); ++i) {
    const QRgb c = i < indexed.colorCount() ? indexed.color(i) : 0;
    gif.append(char(qRed(c)));
    gif.append(char(qGreen(c)));
    gif.append(char(qBlue(c)));
  }
  gif.append(char(0x2C));
  PutWord(gif, 0);
  PutWord(gif, 0);
  PutWord(gif, indexed.width());
  PutWord(gif, indexed.height());
  gif.append(char(0));

  std::vector<uint8_t> indices;
  for (int y = 0; y < indexed.height(); ++y)
    for (int x = 0; x < indexed.width(); ++x) indices.push_back(uint8_t(indexed.pixelIndex(x, y)));
  // GIF allows no minimum code size below 2, even for two colours.
  const int minCodeSize = std::max(2, tableBits);
  gif.append(char(minCodeSize));
  const std::vector<uint8_t> data = LzwCompress(indices, minCodeSize);
  // The data goes out in blocks of up to 255 bytes, each after its length: 600 bytes make 255, 255
  // and 90. A zero length ends them.
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t length = std::min<size_t>(255, data.size() - at);
    gif.append(char(length));
    gif.append(reinterpret_cast<const char*>(data.data() + at), qsizetype(length));
  }
  gif.append(char(0));
  gif.append(char(0x3B));

  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size();
}
