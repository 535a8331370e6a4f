/*
 * Builds picture files in memory, byte by byte, whose headers claim more than their data holds or
 * whose parts cost a reader far more than the size of the file suggests. Small writers of
 * integers, bits and chunks come first; the builders for PNG, MNG, GIF, WebP, BMP, TGA, JPEG,
 * TIFF, ICO and ICNS are put together from them. The functions at the end name the results, either
 * singly or as twins, where an unusual file stands beside one to compare it with. Nothing is kept
 * between calls but constants, and the noise starts from a fixed seed, so a call depends on its
 * arguments alone.
 */
#include "HostilePictures.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

#include <zlib.h>

#include "JpegScans.h"
#include "TiffJpegParts.h"

namespace HostilePictures {

namespace {

// The largest length the PNG format allows a chunk, 2^31 - 1, so a reader cannot turn the chunk
// down for a length outside the format.
constexpr uint32_t kClaimed = 0x7fffffff;
constexpr int kFoundPngBytes = 78;

// Each cast keeps the low byte of its shift: Big32(13) gives 00 00 00 0D. The braces make a string
// of exactly these characters, zeros included, where a C string would end at the first zero.
std::string Big32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string Big16(uint32_t v) { return {char(v >> 8), char(v)}; }
std::string Little16(uint32_t v) { return {char(v), char(v >> 8)}; }
// Drops the top byte, so a value has to stay below 2^24; WebP keeps its sides, less one, in this
// form.
std::string Little24(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16)}; }

// The CRC-32 of PNG chunks, a bit at a time: it starts with all ones, shifts to the right and is
// inverted at the end. The term 0u - (crc & 1u) is all ones when the lowest bit is set and zero
// otherwise, so the polynomial is mixed in just when a one is shifted out.
uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    // Without the cast a byte from 0x80 on would be sign-extended where char is signed, and would
    // change the upper 24 bits too.
    crc ^= static_cast<uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace

// The length counts the element's own header of 8 bytes, so an empty element says 8 and 100 bytes
// of data say 108. An ICNS file is itself an element of type icns, so nesting calls gives a whole
// file or a container inside one. The type has to be of four characters, which is not checked.
std::string IcnsElement(const std::string& type, const std::string& data) { return type + Big32(static_cast<uint32_t>(8 + data.size())) + data; }

std::string Little32(uint32_t v) { return Little16(v & 0xffff) + Little16(v >> 16); }

// The length counts the data alone, while the checksum covers the type and the data but not the
// length. An empty chunk thus takes 12 bytes: 4 of length, 4 of type and 4 of checksum. MNG chunks
// have the same layout, so they are made here too.
std::string Chunk(const std::string& type, const std::string& data) {
  return Big32(static_cast<uint32_t>(data.size())) + type + data + Big32(Crc32(type + data));
}

// Takes the last 12 bytes for the empty IEND chunk without looking at them. On a string shorter
// than that the subtraction wraps round and the second substr throws std::out_of_range.
std::string PngWithChunksBeforeItsEnd(const std::string& png, const std::string& chunks) {
  constexpr size_t kEndChunkBytes = 12;
  return png.substr(0, png.size() - kEndChunkBytes) + chunks + png.substr(png.size() - kEndChunkBytes);
}

namespace {

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
const std::string kMngSignature("\x8aMNG\r\n\x1a\n", 8);
// 100 megapixels, or 400 MB at 4 bytes a pixel. The side fits each format that claims it below,
// the narrowest being lossless WebP with 14 bits for a side.
constexpr int kClaimedSide = 10000;

// The signature and the header of a width x height RGB PNG, and image data: one row of 1 x 1,
// filter none.
std::string PngHead(uint32_t width = 1, uint32_t height = 1) {
  // The five last bytes are the depth 8, the colour type RGB, and zeros for compression, filter
  // and interlacing. The count 5 keeps those zeros, which would otherwise end the literal.
  return kPngSignature + Chunk("IHDR", Big32(width) + Big32(height) + std::string("\x08\x02\0\0\0", 5));
}
std::string PngData(const QByteArray& rows = QByteArray("\0\xff\0\0", 4)) {
  // qCompress puts the length before the zlib stream.
  return Chunk("IDAT", qCompress(rows, 9).mid(4).toStdString());
}

// The head of a text chunk claiming kClaimed bytes, with the start of its text.
std::string ClaimingTextChunk() { return Big32(kClaimed) + "tEXtComment" + '\0'; }

// Bits written from the least significant of each byte on, as LZW and lossless WebP take them.
class LowBitsFirst {
public:
  // Takes the lowest count bits of value and opens a zero byte whenever the last one is full, so a
  // value may lie across two bytes and unused high bits stay zero. Put(4, 3), Put(0, 3) and Put(5,
  // 3) set the bits 2, 6 and 8, which gives 44 01, the bytes of kOnePixelLzw.
  void Put(uint32_t value, int count) {
    for (int bit = 0; bit < count; ++bit) {
      if (used_ % 8 == 0) bytes_.push_back('\0');
      bytes_.back() = static_cast<char>(bytes_.back() | (((value >> bit) & 1u) << (used_ % 8)));
      ++used_;
    }
  }
  const std::string& Bytes() const { return bytes_; }

private:
  std::string bytes_;
  // The bits written so far. The remainder by 8 is the place of the next bit in the last byte, and
  // a remainder of 0 means that a new byte is due.
  int64_t used_ = 0;
};

// Bits written from the most significant of each byte on, as JPEG's entropy-coded data takes
// them: a 0xFF byte is followed by a stuffed zero, and the last byte is padded with ones.
class HighBitsFirst {
public:
  // Goes from bit count - 1 down to bit 0. A count of 0 writes nothing, which the run codes of
  // ProgressiveJpegOfScans rely on for a run of a single block.
  void Put(uint32_t value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) {
      if (used_ % 8 == 0) bytes_.push_back('\0');
      if ((value >> bit) & 1u) bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> (used_ % 8)));
      ++used_;
    }
  }
  // Works on a copy, so the writer can go on afterwards. The padding comes before the test for
  // 0xFF because it can itself make one: after 3 used bits, 0xFF >> 3 fills the lower five, and if
  // those 3 bits were ones the byte is 0xFF and needs its zero. A byte that is full gets no
  // padding.
  std::string Stuffed() const {
    std::string stuffed;
    for (size_t at = 0; at < bytes_.size(); ++at) {
      char byte = bytes_[at];
      if (at + 1 == bytes_.size() && used_ % 8) byte = static_cast<char>(byte | (0xFF >> (used_ % 8)));
      stuffed += byte;
      if (byte == '\xFF') stuffed += '\0';
    }
    return stuffed;
  }

private:
  std::string bytes_;
  int64_t used_ = 0;
};

// The colour of the pictures of one colour, and white.
const std::string kTwoColours("\x1e\xa0\x3c\xff\xff\xff", 6);

// The signature and a screen of width x height with two colours.
std::string GifScreen(uint32_t width, uint32_t height) { return "GIF89a" + Little16(width) + Little16(height) + std::string("\x80\0\0", 3) + kTwoColours; }

// An image block: a frame of width x height at (left, top) whose LZW data, in sub-blocks, follows.
std::string GifImage(uint32_t left, uint32_t top, uint32_t width, uint32_t height, bool interlaced, const std::string& data) {
  // Two colours would need one bit, but GIF allows no LZW code size below 2. This is why
  // OneColourLzw has 4 as its clear code and 5 as its end code, and starts with codes of 3 bits.
  constexpr char kCodeSize = 2, kInterlaced = 0x40;
  std::string blocks;
  // A sub-block has one byte for its length, so 600 bytes of data go out as 255, 255 and 90. The
  // zero byte added on return ends the list, and is all there is of it when the data is empty.
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    blocks += static_cast<char>(block.size()) + block;
  }
  std::string image(1, ',');
  image += Little16(left) + Little16(top) + Little16(width) + Little16(height);
  // Braces make two characters of these values, the flags and the code size; in parentheses they
  // would be read as a count and a character to repeat.
  image += std::string{interlaced ? kInterlaced : '\0', kCodeSize};
  return image + blocks + std::string(1, '\0');
}

// A GIF of a screen of width x height with two colours and one frame of frameWidth x frameHeight
// whose LZW data follows.
std::string Gif(uint32_t width, uint32_t height, uint32_t frameWidth, uint32_t frameHeight, const std::string& data) {
  return GifScreen(width, height) + GifImage(0, 0, frameWidth, frameHeight, false, data) + ";";
}

// The LZW data of one pixel: clear, colour 0, end.
const std::string kOnePixelLzw("\x44\x01", 2);

// The LZW codes of `pixels` pixels of colour 0, as giflib writes them: the longest run in the
// table each time, codes widening as the table grows, the table cleared when full.
std::string OneColourLzw(int64_t pixels) {
  // Codes 0 to 3 stand for colours, so the table starts at 6. Each code written adds a run one
  // pixel longer, and the codes from one clear to the next cover 1 + 2 + ... + 4090 = 8,366,095
  // pixels. A picture of 100 megapixels so takes about twelve tables, a few kilobytes each.
  constexpr uint32_t kClear = 4, kEnd = 5, kFirstFree = 6, kFull = 4095;
  LowBitsFirst out;
  int width = 3;
  uint32_t next = kFirstFree, widenAt = 8;
  // Widens after the code is written, not before, because a reader's table is one entry behind
  // this one. From a clear on, the codes 0, 6 and 7 all go out in 3 bits; the third finds next at
  // 8, and the code after it takes 4. As next stops at 4095, below the last widenAt of 4096, no
  // code gets wider than GIF's 12 bits.
  const auto put = [&](uint32_t code) {
    out.Put(code, width);
    if (next >= widenAt && code <= kFull) widenAt = 1u << ++width;
  };
  put(kClear);
  for (int64_t left = pixels; left > 0;) {
    // Runs of 1 (colour 0) and of 2 up to the longest (codes from kFirstFree) are in the table.
    const int64_t run = std::min<int64_t>(next - kFirstFree + 1, left);
    // A run of 2 is code 6 and a run of 3 is code 7. The longest run from 2 pixels on names the
    // entry that a reader is only about to add, which LZW allows.
    put(run == 1 ? 0 : kFirstFree + static_cast<uint32_t>(run) - 2);
    left -= run;
    if (left == 0) break;
    if (next >= kFull) {
      // Written before the three values are reset, as a reader still expects the clear code in the
      // old width.
      put(kClear);
      next = kFirstFree;
      width = 3;
      widenAt = 8;
    } else {
      ++next;
    }
  }
  put(kEnd);
  return out.Bytes();
}

// The header's 28 bytes are the two sides, one tick a second and four fields left at zero. The
// sides are not compared with those of a picture put inside.
std::string Mhdr(uint32_t width, uint32_t height) {
  return kMngSignature + Chunk("MHDR", Big32(width) + Big32(height) + Big32(1) + std::string(16, '\0'));
}

QImage OneColour(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // The same colour as the first of kTwoColours, 1E A0 3C, and as the symbols in OneColourWebp, so
  // pictures written by Qt and by hand show alike.
  image.fill(QColor(30, 160, 60));
  return image;
}

// A quality of -1 leaves the choice to Qt. Callers that need a WebP with a VP8L chunk pass 100,
// and progressive matters to the JPEG callers.
std::string Written(const QImage& image, const char* format, bool progressive = false, int quality = -1) {
  QByteArray written;
  QBuffer buffer(&written);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return written.toStdString();
}

// The length leaves out the padding byte that brings the next chunk to an even offset. The 5 bytes
// of a lossless WebP header so say 5 and take 8 + 5 + 1 = 14.
std::string RiffChunk(const std::string& type, const std::string& data) {
  return type + Little32(static_cast<uint32_t>(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}

std::string Riff(const std::string& chunks) {
  // The RIFF length covers the word WEBP and the chunks, but not the 8 bytes before them. Together
  // these make the 12 bytes that ChunksOf cuts off.
  const std::string body = "WEBP" + chunks;
  return "RIFF" + Little32(static_cast<uint32_t>(body.size())) + body;
}

// A WebP file's chunks, after its RIFF header.
std::string ChunksOf(const std::string& webp) { return webp.substr(12); }

// The start of a lossless WebP bitstream: its signature, width x height, no alpha, version 0.
void LosslessHeader(LowBitsFirst& bits, int width, int height) {
  bits.Put(0x2f, 8);
  // Sides are kept less one in 14 bits, so 10000 is written as 9999 and 16384 is the most that
  // fits. With the signature and the last four bits the header is 40 bits, 5 whole bytes, after
  // which the caller may go on writing into the same bits.
  bits.Put(static_cast<uint32_t>(width - 1), 14);
  bits.Put(static_cast<uint32_t>(height - 1), 14);
  bits.Put(0, 1 + 3);
}

// A BMP of width x height of 4 bits a pixel, run-length encoded.
std::string Rle4Bmp(int width, int height, const std::string& runs) {
  // Steps of 17 spread the sixteen greys evenly from 0 to 15 * 17 = 255. Each entry has a fourth
  // byte of zero, as the palette after a 40-byte BMP header requires.
  const std::string sixteenGreys = [] {
    std::string palette;
    for (int grey = 0; grey < 16; ++grey) palette += std::string(3, static_cast<char>(grey * 17)) + '\0';
    return palette;
  }();
  constexpr uint32_t kRle4 = 2;
  return BmpBytes(width, height, 4, kRle4, sixteenGreys, runs);
}

// A run is a count of up to 255 pixels and a byte holding two colour numbers, here 7 twice. A row
// of 10000 needs 39 runs of 255 and one of 55, which is 80 bytes, and 2 more to end it; all 10000
// rows come to 820,000 bytes. The row is made once and repeated.
std::string OneColourRle4Rows(int width, int height) {
  std::string row;
  for (int left = width; left > 0; left -= 255) row += std::string{static_cast<char>(std::min(left, 255)), '\x77'};
  row += std::string("\0\0", 2);  // end of the row
  std::string rows;
  rows.reserve(row.size() * static_cast<size_t>(height) + 2);
  for (int y = 0; y < height; ++y) rows += row;
  return rows + std::string("\0\x01", 2);  // end of the bitmap
}

// A WebP of a 1 x 1 picture after `chunks` empty chunks of a kind no reader knows, which its
// extended form allows.
std::string ManyChunkWebp(int chunks) {
  const std::string empty = RiffChunk("XTRA", "");
  // Ten zero bytes mean no feature flags and, as sides are kept less one, a canvas of 1 x 1, the
  // size of the picture at the end. A reader has to pass over all the empty chunks, 8 bytes each,
  // before it gets to that picture.
  std::string body = RiffChunk("VP8X", std::string(10, '\0'));
  body.reserve(static_cast<size_t>(chunks) * empty.size() + 64);
  for (int i = 0; i < chunks; ++i) body += empty;
  return Riff(body + ChunksOf(OneColourWebp(1, 1)));
}

// A GIF of an empty screen, a comment of `subBlocks` one-byte sub-blocks, then a 1 x 1 frame.
std::string ManySubBlockGif(int subBlocks) {
  // The sides of the screen start after the 6 bytes of the signature and take 4. Three bytes of
  // flags and two colours of 3 bytes follow, so the frame begins at 6 + 4 + 3 + 6 = 19. These
  // places hold only for what GifScreen writes.
  constexpr size_t kScreenAt = 6, kScreenBytes = 4, kColoursEnd = 19;
  const std::string one = OneColourGif(1, 1);
  // The signature, a screen of 0 x 0, and the screen's flags and colours.
  std::string gif = one.substr(0, kScreenAt) + std::string(kScreenBytes, '\0') +
                    one.substr(kScreenAt + kScreenBytes, kColoursEnd - kScreenAt - kScreenBytes);
  gif.reserve(static_cast<size_t>(subBlocks) * 2 + 64);
  gif += "\x21\xfe";
  for (int i = 0; i < subBlocks; ++i) gif += std::string("\x01x", 2);
  // The zero ends the list of sub-blocks. The image block and the trailer of the small GIF come
  // after it, so the picture is reached only through the whole comment.
  return gif + '\0' + one.substr(kColoursEnd);
}

// A picture of noise of about `bytes` bytes in a format that writes it in about `bytesPerPixel`
// a pixel: noise does not compress.
std::string Noise(size_t bytes, const char* format, double bytesPerPixel) {
  // The side is the root of the number of pixels wanted: 480,000 bytes at 0.57 a pixel are about
  // 842,105 pixels, a side of 917. The lower bound of 1 keeps a very small size from giving an
  // empty image.
  const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(bytes) / bytesPerPixel)));
  QImage image(side, side, QImage::Format_RGB32);
  // A fixed start makes the same noise in each run. The generator counts modulo 2^32 through
  // unsigned overflow, and the shift by 8 drops its low bits, which vary least, leaving 24 bits
  // for red, green and blue.
  uint32_t state = 12345;
  for (int y = 0; y < side; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < side; ++x) row[x] = (state = state * 1664525u + 1013904223u) >> 8;
  }
  return Written(image, format);
}
std::string NoisePng(size_t bytes) { return Noise(bytes, "png", 3); }

// A 64 x 64 JPEG of `count` comments of 4 bytes after its start.
std::string JpegOfComments(int count) {
  const std::string jpeg = Written(OneColour(64, 64), "jpeg");
  std::string comments;
  // Each comment is 8 bytes: the marker, a length of 6 that counts its own two bytes, and four
  // characters. They go in straight after the two-byte start marker, ahead of all the segments Qt
  // wrote.
  comments.reserve(static_cast<size_t>(count) * 8);
  for (int i = 0; i < count; ++i) comments += std::string("\xFF\xFE\0\x06k: v", 8);
  return jpeg.substr(0, 2) + comments + jpeg.substr(2);
}


// A progressive JPEG of side x side of one grey level, as Qt's writer writes it.
std::string ProgressiveGreyJpeg(int side) {
  QImage grey(side, side, QImage::Format_Grayscale8);
  grey.fill(128);
  return Written(grey, "jpeg", true);
}

}  // namespace

// The one real picture, a PNG of 16 x 16, comes last, so a search for it in file order passes over
// every empty element. Each of those is a bare header of 8 bytes, and 400,000 take 3.2 MB. With a
// container named, the empties go into it and the picture stays outside.
std::string ManyElementIcns(int elements, const std::string& container) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const std::string empty = "xtra" + Big32(8);
  std::string empties;
  empties.reserve(static_cast<size_t>(elements) * empty.size());
  for (int i = 0; i < elements; ++i) empties += empty;
  if (!container.empty()) empties = IcnsElement(container, empties);
  return IcnsElement("icns", empties + IcnsElement("ic04", Written(image, "png")));
}

// An empty container name puts the picture directly in the file; any other wraps it once more. The
// lengths are right at every level, so only the nesting differs between the two.
std::string IcnsOf(const std::string& png, const std::string& container) {
  const std::string element = IcnsElement("ic07", png);
  return IcnsElement("icns", container.empty() ? element : IcnsElement(container, element));
}

// Writes the table as it is given and compares it with nothing, so it can promise lengths or types
// that the elements after it do not have. The callers below build on that.
std::string IcnsListing(const std::vector<IcnsListed>& contents, const std::string& elements) {
  std::string table;
  for (const IcnsListed& entry : contents) table += entry.type + Big32(entry.length);
  return IcnsElement("icns", IcnsElement("TOC ", table) + elements);
}

// The elements start with the header of junk, 8 bytes, then 24 filler bytes, then the PNG at 32. A
// reader that adds up the listed lengths from there skips 24 for xtra and takes the next 8 filler
// bytes for the header of ic10, so its data begins at 24 + 8 = 32, right on the PNG. Going by the
// elements, there is only junk. When times is above 1 the listed lengths are 0, so each entry
// stays at the same place and names the same PNG again.
std::string IcnsNamingInsideAnElement(const std::string& png, int times) {
  constexpr uint32_t kBefore = 24;
  std::vector<IcnsListed> contents{{"xtra", kBefore}};
  for (int i = 0; i < times; ++i) contents.push_back({"ic10", times == 1 ? static_cast<uint32_t>(8 + png.size()) : 0});
  return IcnsListing(contents, IcnsElement("junk", std::string(kBefore, 'j') + png));
}

// For a side of 4096 the table claims 8 + 4 * 4096 * 4096 = 67,108,872 bytes, while the file is
// 40: its header of 8, a table of 16 and an element of 16. The product is taken in int, which
// holds it up to a side of 23170.
std::string IcnsClaimingRawPixels(int side) {
  return IcnsListing({{"it32", static_cast<uint32_t>(8 + 4 * side * side)}}, IcnsElement("it32", std::string(8, '\x7f')));
}

std::string IcnsOfRawPixels(int side) {
  // Red, green, blue and a byte the reader passes over, for each pixel.
  std::string pixels;
  pixels.reserve(static_cast<size_t>(4) * side * side);
  for (int i = 0; i < side * side; ++i) pixels += std::string("\x1e\xa0\x3c\xff", 4);
  return IcnsElement("icns", IcnsElement("it32", pixels));
}

// One directory entry, with the PNG right behind it at 6 + 16 = 22. The type is 1 for an icon and
// 2 for a cursor, whose entry has its hot spot where an icon has planes and depth. A side of 0
// stands for 256, and nothing compares the side with the PNG's own.
std::string IcoOf(const std::string& png, int type, int side) {
  const uint32_t directoryBytes = 6 + 16;
  const char sides[] = {static_cast<char>(side), static_cast<char>(side), '\0', '\0'};
  return Little16(0) + Little16(static_cast<uint32_t>(type)) + Little16(1) + std::string(sides, 4) + Little16(1) + Little16(32) +
         Little32(static_cast<uint32_t>(png.size())) + Little32(directoryBytes) + png;
}

namespace {

// An icon whose directory has an entry for each of the places (offset and length) given, followed
// by the bytes.
std::string IcoNaming(const std::vector<std::pair<uint32_t, uint32_t>>& places, const std::string& bytes) {
  // The sides in each entry are left at 0, which stands for 256. Offsets count from the start of
  // the file, so callers have to add the size of the directory, and several entries may name the
  // same bytes.
  std::string directory = Little16(0) + Little16(1) + Little16(static_cast<uint32_t>(places.size()));
  for (const auto& [offset, length] : places) directory += std::string(4, '\0') + Little16(1) + Little16(32) + Little32(length) + Little32(offset);
  return directory + bytes;
}

uint32_t IcoDirectoryBytes(size_t entries) { return static_cast<uint32_t>(6 + 16 * entries); }

}  // namespace

// Every entry points to one copy of the PNG directly behind the directory. Three entries make a
// directory of 6 + 3 * 16 = 54 bytes and all say offset 54, so the file grows by only 16 bytes for
// each further image.
std::string IcoOfEntries(const std::string& png, int entries) {
  const auto count = static_cast<size_t>(entries);
  return IcoNaming(std::vector(count, std::pair{IcoDirectoryBytes(count), static_cast<uint32_t>(png.size())}), png);
}

// An image's place is worked out before its bytes are added, when the length of bytes is still its
// distance from the directory's end. Two images of 100 and 50 bytes follow a directory of 38, so
// they lie at 38 and 138.
std::string IcoOfImages(const std::vector<std::string>& images) {
  std::vector<std::pair<uint32_t, uint32_t>> places;
  std::string bytes;
  for (const std::string& image : images) {
    places.emplace_back(IcoDirectoryBytes(images.size()) + static_cast<uint32_t>(bytes.size()), static_cast<uint32_t>(image.size()));
    bytes += image;
  }
  return IcoNaming(places, bytes);
}

// With listed lengths of 0, a reader that adds them up stays on the first element after the table
// for each entry. Unlike in IcnsNamingInsideAnElement, that is a true element holding the PNG,
// named as many times as asked.
std::string IcnsTableNaming(const std::string& png, int times) {
  std::string table;
  for (int i = 0; i < times; ++i) table += "ic10" + Big32(0);
  return IcnsElement("icns", IcnsElement("TOC ", table) + IcnsElement("ic10", png));
}

// Each frame has the 5-byte header of a lossless bitstream and no image data after it. Whatever
// the side, a frame takes 38 bytes: 8 of chunk header, 16 of frame header, and 14 for the inner
// chunk with its padding.
std::string WebpOfCutFrames(int side, int frames) {
  const auto sideBytes = [side] { return Little24(static_cast<uint32_t>(side - 1)); };
  constexpr char kAlphaAndAnimation = 0x12;
  std::string chunks = RiffChunk("VP8X", std::string(1, kAlphaAndAnimation) + std::string(3, '\0') + sideBytes() + sideBytes()) +
                       RiffChunk("ANIM", std::string(6, '\0'));
  LowBitsFirst header;
  LosslessHeader(header, side, side);
  for (int i = 0; i < frames; ++i)
    chunks += RiffChunk("ANMF", Little24(0) + Little24(0) + sideBytes() + sideBytes() + Little24(100) + std::string(1, '\0') +
                                    RiffChunk("VP8L", header.Bytes()));
  return Riff(chunks);
}

std::string WithABadLastChecksum(const std::string& png) {
  constexpr size_t kEndChunk = 12;
  std::string bad = png;
  // The byte before the 12 of the end chunk is the last of the checksum ahead of it. An exclusive
  // or with a value that is not zero always changes it, whatever it was.
  bad[bad.size() - kEndChunk - 1] ^= 0x55;
  return bad;
}

std::string PngHeaderOver(uint32_t width, uint32_t height) { return PngHead(width, height) + PngData(QByteArray(100, '\0')) + Chunk("IEND", ""); }

std::string OneColourPng(int side) {
  // A filter byte and three bytes a pixel: 45,001 for a side of 15000, or 675 MB for all the rows
  // if they were held at once.
  const auto rowBytes = static_cast<size_t>(side) * 3 + 1;
  std::string row(rowBytes, '\0');
  for (size_t at = 1; at < rowBytes; at += 3) row.replace(at, 3, kTwoColours.substr(0, 3));
  // Deflated a row at a time, as a picture of 100 megapixels would take its size in memory.
  z_stream stream{};
  deflateInit(&stream, 9);
  std::string data;
  std::string out(1 << 16, '\0');
  // Goes one pass beyond the last row. That pass has no input and asks for Z_FINISH, which writes
  // out what zlib still holds and closes the stream.
  for (int y = 0; y <= side; ++y) {
    stream.next_in = reinterpret_cast<Bytef*>(row.data());
    stream.avail_in = y < side ? static_cast<uInt>(rowBytes) : 0;
    const int flush = y < side ? Z_NO_FLUSH : Z_FINISH;
    // An output buffer filled to the end may mean that zlib has more to give for the same input,
    // so it is called again until some room is left over.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      data.append(out, 0, out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return PngHead(static_cast<uint32_t>(side), static_cast<uint32_t>(side)) + Chunk("IDAT", data) + Chunk("IEND", "");
}

std::string PngOfInflatingText(int chunks) {
  // The two zeros end the keyword and choose deflate, and mid(4) drops the length that qCompress
  // puts first. One repeated letter deflates to about a thousandth, so some 8 KB inflate to 7.9 MB
  // and 200 chunks to 1.58 GB. The chunk is made once and copied.
  const std::string text = Chunk("zTXt", "Comment" + std::string(2, '\0') + qCompress(QByteArray(7'900'000, 'x'), 9).mid(4).toStdString());
  const std::string png = Written(OneColour(100, 100), "png");
  // The signature and the whole IHDR chunk, 33 bytes. PNG wants IHDR first, so the text cannot go
  // any earlier, and here it comes before the image data.
  constexpr size_t kAfterHeader = 8 + 8 + 13 + 4;
  std::string withText = png.substr(0, kAfterHeader);
  for (int i = 0; i < chunks; ++i) withText += text;
  return withText + png.substr(kAfterHeader);
}


// All that follows the claim counts as text to a reader that trusts the length, so the file has
// neither the rest of the chunk nor an end chunk. The picture itself is complete before it, unlike
// in PngWithATextChunkBeforeItsData.
std::string PngWithATextChunkBeyondItsEnd() {
  std::string png = PngHead() + PngData() + ClaimingTextChunk();
  // The rest of the text, up to where the file was found to end.
  if (png.size() < kFoundPngBytes) png.append(kFoundPngBytes - png.size(), 'x');
  return png;
}

std::string PngWithATextChunkBeforeItsData() { return PngHead() + ClaimingTextChunk(); }

// The canvas, the frame header and the bitstream in frameChunk each state a size of their own, and
// none is compared with another here. That lets ClaimingTwins put a small picture under a large
// frame header, or a small frame on a large canvas.
std::string WebpAnimation(int width, int height, int frameWidth, int frameHeight, const std::string& frameChunk) {
  const auto side = [](int pixels) { return Little24(static_cast<uint32_t>(pixels - 1)); };
  constexpr char kAlphaAndAnimation = 0x12;
  const std::string canvas = RiffChunk("VP8X", std::string(1, kAlphaAndAnimation) + std::string(3, '\0') + side(width) + side(height));
  const std::string animation = RiffChunk("ANIM", std::string(6, '\0'));
  const std::string firstFrame =
      RiffChunk("ANMF", Little24(0) + Little24(0) + side(frameWidth) + side(frameHeight) + Little24(100) + std::string(1, '\0') + frameChunk);
  return Riff(canvas + animation + firstFrame);
}

std::string WebpAnimation(int width, int height, const QImage& frame) {
  // Quality 100: lossless, a VP8L chunk after the RIFF header.
  return WebpAnimation(width, height, frame.width(), frame.height(), ChunksOf(Written(frame, "webp", false, 100)));
}

// A code with a single symbol takes no bits for a pixel, so nothing follows the five codes. The
// bitstream is 40 + 3 + 5 * 11 = 98 bits, 13 bytes, and the file is 34 bytes for a picture of 1 x
// 1 and of 10000 x 10000 alike.
std::string OneColourWebp(int width, int height) {
  LowBitsFirst bits;
  LosslessHeader(bits, width, height);
  bits.Put(0, 3);  // no transform, no colour cache, one set of codes for the whole image
  // The codes of green, red, blue, alpha and distance, each of one 8-bit symbol.
  for (const uint32_t symbol : {160u, 30u, 60u, 255u, 0u}) {
    bits.Put(0b101, 3);  // simple, one symbol, of 8 bits
    bits.Put(symbol, 8);
  }
  return Riff(RiffChunk("VP8L", bits.Bytes()));
}

std::string OneColourGif(int width, int height) {
  return Gif(static_cast<uint32_t>(width), static_cast<uint32_t>(height), static_cast<uint32_t>(width), static_cast<uint32_t>(height),
             OneColourLzw(int64_t{width} * height));
}

std::string GifOfFrames(int width, int height, const std::vector<GifFrame>& frames) {
  const auto side = [](int pixels) { return static_cast<uint32_t>(pixels); };
  std::string gif = GifScreen(side(width), side(height));
  // A frame's pixels, when not negative, replaces width times height as the amount its data draws,
  // so header and data can be set at odds. The product is taken in 64 bits, as 65535 x 65535 is
  // 4,294,836,225 and does not fit an int.
  for (const GifFrame& f : frames)
    gif += GifImage(side(f.left), side(f.top), side(f.width), side(f.height), f.interlaced,
                    OneColourLzw(f.pixels >= 0 ? f.pixels : int64_t{f.width} * f.height));
  return gif + ";";
}

namespace {

// LZW as GIF encoders write it, the table kept as the code that each string and index lead to.
std::string Lzw(const std::vector<uint8_t>& indices, uint32_t leastCodeBits, bool clearWhenFull) {
  // The table is indexed by the code of a string times 256 plus the next index, and holds the code
  // of the longer string. Zero can mean none because new codes start at clear + 2. The indices 0,
  // 0, 0 with 2 code bits give 4, 0, 6, 5: clear, one pixel, the run of two just added, and end.
  constexpr uint32_t kMostStrings = 4096, kIndices = 256;
  const uint32_t clear = 1u << leastCodeBits;
  uint32_t codeBits = leastCodeBits + 1, next = clear + 2;
  std::vector<uint16_t> table(size_t{kMostStrings} * kIndices, 0);  // 0: none
  // The keys filled since the last clear, so that clearing resets at most some four thousand
  // entries rather than the million in the table.
  std::vector<size_t> added;
  LowBitsFirst out;
  const auto put = [&](uint32_t code) { out.Put(code, static_cast<int>(codeBits)); };
  put(clear);
  // Has to come before front(), which needs an element. No pixels still give valid data, a clear
  // and an end.
  if (indices.empty()) {
    put(clear + 1);
    return out.Bytes();
  }
  uint32_t prefix = indices.front();
  for (size_t i = 1; i < indices.size(); ++i) {
    const size_t key = size_t{prefix} * kIndices + indices[i];
    // The string grows for as long as the table knows it, and nothing is written meanwhile. At the
    // first index that does not fit, the known part is written, the longer string is added and a
    // new one starts with that index.
    if (table[key] != 0) {
      prefix = table[key];
      continue;
    }
    put(prefix);
    if (next < kMostStrings) {
      table[key] = static_cast<uint16_t>(next++);
      added.push_back(key);
      // Compares with greater rather than equal because a reader adds each entry one code later.
      // With 3 bits, giving out code 7 leaves next at 8 and the width as it is; giving out code 8
      // makes next 9 and the width 4. Twelve bits are the most GIF has.
      if (next > (1u << codeBits) && codeBits < 12) ++codeBits;
    } else if (clearWhenFull) {
      // Goes out at the old width before codeBits is reset. Without clearWhenFull this branch is
      // not taken, and the full table stays in use with codes of 12 bits to the end.
      put(clear);
      for (const size_t k : added) table[k] = 0;
      added.clear();
      next = clear + 2;
      codeBits = leastCodeBits + 1;
    }
    prefix = indices[i];
  }
  put(prefix);
  put(clear + 1);
  return out.Bytes();
}

}  // namespace

// The rows are claimed in both the screen and the frame header, whatever the number of indices, so
// the data may hold fewer pixels or more. The palette has 2^leastCodeBits greys, each equal to its
// index, and for 8 bits the flags are 0x80 | 7 = 0x87. An index has to be below the palette's
// size, or it would be taken for the clear code or one after it.
std::string GreyGif(const std::vector<uint8_t>& indices, int width, uint32_t leastCodeBits, bool clearWhenFull, int claimedRows) {
  const auto side = [](int pixels) { return Little16(static_cast<uint32_t>(pixels)); };
  std::string gif = "GIF89a" + side(width) + side(claimedRows) + static_cast<char>(0x80 | (leastCodeBits - 1)) + std::string(2, '\0');
  for (uint32_t i = 0; i < (1u << leastCodeBits); ++i) gif += std::string(3, static_cast<char>(i));
  gif += "," + side(0) + side(0) + side(width) + side(claimedRows) + '\0' + static_cast<char>(leastCodeBits);
  const std::string data = Lzw(indices, leastCodeBits, clearWhenFull);
  for (size_t at = 0; at < data.size(); at += 255) gif += static_cast<char>(std::min<size_t>(255, data.size() - at)) + data.substr(at, 255);
  return gif + '\0' + ';';
}

std::string BmpBytes(int32_t width, int32_t height, int depth, uint32_t compression, const std::string& extra, const std::string& pixels) {
  // The pixels start after the file header of 14 bytes, the info header of 40 and the extra bytes,
  // which are a palette or colour masks. Sixteen palette entries put them at 14 + 40 + 64 = 118
  // and three masks at 66. Nothing compares them with the sides.
  const auto pixelsAt = static_cast<uint32_t>(14 + 40 + extra.size());
  const std::string info = Little32(40) + Little32(static_cast<uint32_t>(width)) + Little32(static_cast<uint32_t>(height)) + Little16(1) +
                           Little16(static_cast<uint32_t>(depth)) + Little32(compression) + std::string(20, '\0');
  return "BM" + Little32(static_cast<uint32_t>(pixelsAt + pixels.size())) + Little32(0) + Little32(pixelsAt) + info + extra + pixels;
}

std::string Os2BmpBytes(int16_t width, int16_t height, const std::string& pixels) {
  // The older info header has 12 bytes, sides of 16 bits and no field for compression. At 24 bits
  // a pixel there is no palette, so the pixels always start at 26.
  constexpr uint32_t kPixelsAt = 14 + 12;
  const std::string info = Little32(12) + Little16(static_cast<uint16_t>(width)) + Little16(static_cast<uint16_t>(height)) + Little16(1) + Little16(24);
  return "BM" + Little32(static_cast<uint32_t>(kPixelsAt + pixels.size())) + Little32(0) + Little32(kPixelsAt) + info + pixels;
}

std::string ProgressiveJpegOfScans(int width, int height, int acScans) {
  // The length of a segment counts its own two bytes but not the marker. The same function makes
  // the scan headers, after which the coded data follows outside that length.
  const auto segment = [](char marker, const std::string& body) {
    return std::string{'\xFF', marker} + Big16(static_cast<uint32_t>(body.size() + 2)) + body;
  };
  const std::string quantisation = segment('\xDB', std::string(1, '\0') + std::string(64, '\x01'));
  const std::string frame = segment('\xC2', '\x08' + Big16(static_cast<uint32_t>(height)) + Big16(static_cast<uint32_t>(width)) + std::string("\x01\x01\x11\0", 4));
  // DC table 0: the difference 0 (a single code, "0"); AC table 0: the runs of empty blocks,
  // EOB0 to EOB14, in codes of 4 bits.
  const std::string dcCodes = segment('\xC4', std::string(1, '\0') + '\x01' + std::string(15, '\0') + std::string(1, '\0'));
  std::string runs;
  // The symbol for a run has its number in the upper four bits, so EOB3 is 0x30. Fifteen codes of
  // 4 bits are handed out in order from 0000 to 1110, so the code for EOBn is n itself, and 1111
  // stays unused, as JPEG demands.
  for (int bits = 0; bits < 15; ++bits) runs += static_cast<char>(bits << 4);
  const std::string acCodes = segment('\xC4', std::string("\x10\0\0\0\x0f", 5) + std::string(12, '\0') + runs);
  // Sides are rounded up to whole blocks of 8: 2000 x 2000 has 250 * 250 = 62,500 blocks, and a
  // picture of 16 x 16 has 4.
  const int64_t blocks = int64_t{(width + 7) / 8} * ((height + 7) / 8);
  HighBitsFirst dc;
  // One bit for each block: a difference of 0 from the block before, so the whole picture is one
  // grey.
  for (int64_t block = 0; block < blocks; ++block) dc.Put(0, 1);
  HighBitsFirst ac;
  for (int64_t left = blocks; left > 0;) {
    constexpr int64_t kLongestRun = 32767;
    // EOBn covers 2^n to 2^(n+1) - 1 blocks, and n more bits say how far above 2^n. The 62,500
    // blocks of a 2000 x 2000 picture are a run of 32767, with n = 14 and 16383 more, and one of
    // 29733, with n = 14 and 13349 more. An AC scan of them so has 36 bits of coded data.
    const int64_t run = std::min(left, kLongestRun);
    int bits = 0;
    while (run >> (bits + 1)) ++bits;
    ac.Put(static_cast<uint32_t>(bits), 4);
    ac.Put(static_cast<uint32_t>(run - (int64_t{1} << bits)), bits);
    left -= run;
  }
  // One component, table 0 for both; the spectral band and the successive approximation.
  const std::string dcScan = segment('\xDA', std::string("\x01\x01\0\0\0\0", 6)) + dc.Stuffed();
  const std::string acScan = segment('\xDA', std::string("\x01\x01\0\x01\x3f\0", 6)) + ac.Stuffed();
  std::string jpeg = "\xFF\xD8" + quantisation + frame + dcCodes + acCodes + dcScan;
  jpeg.reserve(jpeg.size() + acScan.size() * static_cast<size_t>(acScans) + 2);
  // All AC scans are the same bytes, and each one goes over all the blocks again though it changes
  // nothing. With the DC scan before them the file has acScans + 1 scans, so 299 gives 300.
  for (int scan = 0; scan < acScans; ++scan) jpeg += acScan;
  return jpeg + "\xFF\xD9";
}

std::string ProgressiveJpegOfScans(int side, int acScans) { return ProgressiveJpegOfScans(side, side, acScans); }

JpegParts GreyJpegParts(int width, int height, bool progressive) {
  QImage grey(width, height, QImage::Format_Grayscale8);
  grey.fill(128);
  return TiffJpegParts(Written(grey, "jpeg", progressive));
}

// Splits a JPEG as TIFF keeps it: tables holds the segments for quantisation and Huffman codes
// between a start and an end marker, and image is the rest with a start marker of its own. It
// walks from segment to segment by their lengths, so it needs a JPEG with no fill bytes between
// them, as Qt and the functions above write it.
JpegParts TiffJpegParts(const std::string& jpeg) {
  // The segments before the first scan, each a marker and a length; the application segments go.
  JpegParts parts{"\xFF\xD8", "\xFF\xD8"};
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at + 1] != '\xDA') {
    // Two bytes of marker and the stated length, which already counts its own two. A length of 67
    // so moves on by 69.
    const size_t length = 2 + (static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]));
    const char marker = jpeg[at + 1];
    if (marker == '\xDB' || marker == '\xC4') parts.tables += jpeg.substr(at, length);
    else if ((marker & 0xF0) != 0xE0) parts.image += jpeg.substr(at, length);
    at += length;
  }
  parts.tables += "\xFF\xD9";
  // The rest is taken from the first scan on as it stands, with the end marker. Tables that a
  // progressive JPEG defines between its scans therefore remain in the image part.
  parts.image += jpeg.substr(at);
  return parts;
}

std::string JpegTiffBytes(const std::vector<JpegTiffPage>& pages, bool bigEndian) {
  const auto u16 = [bigEndian](uint32_t v) { return bigEndian ? Big16(v) : Little16(v); };
  const auto u32 = [bigEndian](uint32_t v) { return bigEndian ? Big32(v) : Little32(v); };
  enum : uint32_t { kShort = 3, kLong = 4, kUndefined = 7 };
  // The offset 8 only holds the place: it is overwritten when the first directory is laid down,
  // after the data of its page.
  std::string tiff = (bigEndian ? "MM" : "II") + u16(42) + u32(8);
  size_t nextAt = 4;  // where the offset of the next directory goes
  for (const JpegTiffPage& page : pages) {
    // A cut without a width means strips, which run over the whole width of the page, so there is
    // one part across.
    const bool tiled = page.cut.width > 0;
    const auto across = static_cast<uint32_t>(tiled ? (page.width + page.cut.width - 1) / page.cut.width : 1);
    // Rounded up, so a part that reaches beyond the edge still counts: 2000 rows in tiles of 16
    // make 125 down, and with 125 across the page has 15,625 tiles.
    const auto down = static_cast<uint32_t>((page.height + page.cut.height - 1) / page.cut.height);
    const uint32_t count = across * down;
    const auto tablesAt = static_cast<uint32_t>(tiff.size());
    tiff += page.tables;
    // A claimed length of 0 counts as given; only a negative one means the true length. With two
    // sets of parts the longer one is taken, so the length is enough whichever offsets a reader
    // follows.
    const auto length = static_cast<uint32_t>(page.claimedLength >= 0 ? static_cast<size_t>(page.claimedLength)
                                                                        : std::max(page.part.size(), page.partAgain.size()));
    const auto partsAt = static_cast<uint32_t>(tiff.size());
    std::string offsets, lengths;
    size_t reach = 0;  // where the bytes the last part claims end
    for (uint32_t i = 0; i < count; ++i) {
      // Shared parts all give the offset of the one copy, which is added only in the first round.
      // The file then grows by the 8 bytes of offset and length for each part.
      const auto at = page.shared ? partsAt : static_cast<uint32_t>(tiff.size());
      offsets += u32(at);
      lengths += u32(length);
      reach = size_t{at} + length;
      if (!page.shared || i == 0) tiff += page.part;
    }
    const auto partAgainAt = static_cast<uint32_t>(tiff.size());
    tiff += page.partAgain;
    // Zeros are added until the last part's claimed bytes lie inside the file, so a reader can
    // really get them. For shared parts that is one stretch, however many parts claim it.
    tiff += std::string(reach > tiff.size() ? reach - tiff.size() : 0, '\0');
    // TIFF wants its directories at even offsets. All that is added between here and the directory
    // comes in fours, so one byte is enough for the directory too.
    if (tiff.size() % 2) tiff += '\0';
    const auto offsetsAt = static_cast<uint32_t>(tiff.size());
    tiff += offsets + lengths;
    const uint32_t lengthsAt = offsetsAt + static_cast<uint32_t>(offsets.size());
    const auto offsetsAgainAt = static_cast<uint32_t>(tiff.size());
    if (!page.partAgain.empty())
      for (uint32_t i = 0; i < count; ++i) tiff += u32(partAgainAt);
    struct Entry {
      uint32_t tag, type, count, value;
    };
    std::vector<Entry> entries = {{256, kLong, 1, static_cast<uint32_t>(page.width)},
                                  {257, kLong, 1, static_cast<uint32_t>(page.height)},
                                  {258, kShort, 1, 8},
                                  {259, kShort, 1, static_cast<uint32_t>(page.compression)},
                                  {262, kShort, 1, 1},
                                  {277, kShort, 1, 1},
                                  {284, kShort, 1, 1}};
    // Added after the true entry, and the stable sort below keeps that order, so the second value
    // comes second in the file.
    if (page.compressionAgain != 0) entries.push_back({259, kShort, 1, static_cast<uint32_t>(page.compressionAgain)});
    // An array of one is held in its entry.
    const uint32_t offsetsTag = tiled ? 324 : 273, lengthsTag = tiled ? 325 : 279;
    entries.push_back({offsetsTag, kLong, count, count == 1 ? partsAt : offsetsAt});
    if (!page.partAgain.empty()) entries.push_back({offsetsTag, kLong, count, count == 1 ? partAgainAt : offsetsAgainAt});
    if (!page.withoutByteCounts) entries.push_back({lengthsTag, kLong, count, count == 1 ? length : lengthsAt});
    if (tiled)
      entries.insert(entries.end(), {{322, kLong, 1, static_cast<uint32_t>(page.cut.width)}, {323, kLong, 1, static_cast<uint32_t>(page.cut.height)}});
    else
      entries.push_back({278, kLong, 1, static_cast<uint32_t>(page.cut.height)});
    if (!page.tables.empty()) entries.push_back({347, kUndefined, static_cast<uint32_t>(page.tables.size()), tablesAt});
    // In the order of their tags, a tag given twice in the order it was given.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    const auto directoryAt = static_cast<uint32_t>(tiff.size());
    // Links the directory from the place noted before: the header for the first page, the end of
    // the previous directory for a later one. Since nextAt is always a place already written,
    // replace changes four bytes and moves nothing.
    tiff.replace(nextAt, 4, u32(directoryAt));
    tiff += u16(static_cast<uint32_t>(entries.size()));
    // A single short stands in the first two of the entry's four value bytes, with zeros after it.
    // Written as one 32-bit number it would be at the wrong end in a big-endian file.
    for (const Entry& e : entries)
      tiff += u16(e.tag) + u16(e.type) + u32(e.count) + (e.type == kShort && e.count == 1 ? u16(e.value) + u16(0) : u32(e.value));
    // Notes where the zero written next lies. A further page overwrites it; after the last page it
    // stays and ends the chain.
    nextAt = tiff.size();
    tiff += u32(0);
  }
  return tiff;
}

std::string TgaBytes(int width, int height, const std::string& pixels) {
  // An identification of one byte: a TGA whose first bytes are 0, 0, 2, 0 reads as a cursor.
  const std::string header = std::string("\x01\0\x02", 3) + std::string(9, '\0') + Little16(static_cast<uint32_t>(width)) +
                             Little16(static_cast<uint32_t>(height)) + std::string("\x20\x08", 2) + "x";
  // The footer is 26 bytes, two offsets of zero and the signature with its dot and closing zero.
  // Without pixels the file is 18 + 1 + 26 = 45 bytes, while 2000 x 2000 pixels of 4 bytes would
  // be 16 MB.
  return header + pixels + std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
}

std::string JpegClaimingSize(const QImage& image, int width, int height, bool progressive) {
  std::string bytes = Written(image, "jpeg", progressive);
  // The frame header has a different marker in a progressive JPEG, so the caller has to pass the
  // flag the picture is written with. If the marker is not found, the result is an empty string.
  // Otherwise only the four bytes of the sides change, and the coded data remains that of the
  // small picture.
  const size_t frame = bytes.find(progressive ? "\xFF\xC2" : "\xFF\xC0");
  if (frame == std::string::npos || frame + 9 > bytes.size()) return {};
  // After the marker, the length and the precision: the height, then the width, big-endian.
  for (const auto& [at, value] : {std::pair<size_t, int>{frame + 5, height}, {frame + 7, width}}) {
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
  }
  return bytes;
}

std::string MngOfPng(uint32_t width, uint32_t height, const std::string& png) {
  // The chunks of the PNG go in whole, from IHDR to IEND; only its signature is cut off, as the
  // MNG has its own.
  return Mhdr(width, height) + png.substr(kPngSignature.size()) + Chunk("MEND", "");
}

std::vector<Case> Cases() {
  const std::string claimingPng = PngWithATextChunkBeyondItsEnd();
  // The masks for red, green and blue, which a BMP with compression 3 has between its header and
  // its pixels.
  const std::string bitFields = Little32(0xff0000) + Little32(0xff00) + Little32(0xff);
  return {
      {"a 1 x 1 PNG whose text chunk after the image data claims 2 GiB", "text-chunk-after-the-data.png", claimingPng},
      {"a 1 x 1 PNG whose text chunk before the image data claims 2 GiB", "text-chunk-before-the-data.png", PngWithATextChunkBeforeItsData()},
      {"an icon whose PNG entry has a text chunk claiming 2 GiB", "png-entry-claiming-beyond.ico", IcoOf(claimingPng)},
      {"an ICNS icon whose PNG element has a text chunk claiming 2 GiB", "png-element-claiming-beyond.icns", IcnsOf(claimingPng)},
      {"an ICNS icon whose tile holds that PNG element", "png-element-in-a-tile-claiming-beyond.icns", IcnsOf(claimingPng, "tile")},
      {"an ICNS icon whose table of contents names that PNG inside junk", "png-named-claiming-beyond.icns", IcnsNamingInsideAnElement(claimingPng)},
      {"a 40-byte ICNS icon listing a raw 4096 x 4096 icon in its contents", "raw-pixels-beyond-the-end.icns", IcnsClaimingRawPixels(4096)},
      {"an uncompressed TGA of 2000 x 2000 without its pixels", "pixels-beyond-the-end.tga", TgaBytes(2000, 2000, "")},
      {"an uncompressed 32-bit BMP of 10000 x 10000 without its rows", "rows-beyond-the-end.bmp", BmpBytes(10000, 10000, 32, 3, bitFields, "")},
  };
}

// In each pair the first file only claims 10000 x 10000, or holds a small part of it, and the
// second really has a picture of that size. A reader has to turn down the one without losing the
// other.
std::vector<Twins> ClaimingTwins() {
  constexpr int kSide = kClaimedSide;
  const std::string png = Written(OneColour(kSide, kSide), "png");
  // The full frame costs almost nothing, as OneColourWebp takes no bits for its pixels: this file
  // is 90 bytes. The size of a file therefore cannot tell a false claim from a true one.
  const std::string animation = WebpAnimation(kSide, kSide, kSide, kSide, ChunksOf(OneColourWebp(kSide, kSide)));
  // An MNG header padded with a comment to 9.4 KB.
  const std::string padding = Chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(9300, 'x'));
  // A lossless WebP header whose data is zeros.
  LowBitsFirst header;
  LosslessHeader(header, kSide, kSide);
  const std::string losslessHeader = Riff(RiffChunk("VP8L", header.Bytes() + std::string(11, '\0')));
  const QImage sixteen = OneColour(16, 16);
  return {
      {{"an MNG header of 10000 x 10000 padded to 9.4 KB", "header.mng", Mhdr(kSide, kSide) + padding + Chunk("MEND", "")},
       {"an MNG of a 10000 x 10000 PNG", "whole.mng", MngOfPng(kSide, kSide, png)}},
      {{"an animated WebP whose frame header says 10000 x 10000 over 16 x 16", "frame-header.webp",
        WebpAnimation(kSide, kSide, kSide, kSide, ChunksOf(Written(sixteen, "webp", false, 100)))},
       {"an animated WebP of one 10000 x 10000 frame", "whole-frame.webp", animation}},
      {{"an animated WebP canvas of 10000 x 10000 around a 1 x 1 frame", "canvas.webp", WebpAnimation(kSide, kSide, OneColour(1, 1))},
       {"an animated WebP of one 10000 x 10000 frame", "whole-canvas.webp", animation}},
      {{"a GIF screen of 10000 x 10000 around a 1 x 1 frame", "screen.gif", Gif(kSide, kSide, 1, 1, kOnePixelLzw)},
       {"a GIF of 10000 x 10000", "whole.gif", OneColourGif(kSide, kSide)}},
      {{"a run-length BMP of 10000 x 10000 that ends at once", "runs.bmp", Rle4Bmp(kSide, kSide, std::string("\0\x01", 2))},
       {"a run-length BMP of 10000 x 10000 with all its runs", "whole-runs.bmp", Rle4Bmp(kSide, kSide, OneColourRle4Rows(kSide, kSide))}},
      {{"a lossless WebP header of 10000 x 10000 over zeros", "header.webp", losslessHeader},
       {"a lossless WebP of 10000 x 10000", "whole-lossless.webp", OneColourWebp(kSide, kSide)}},
      {{"a progressive JPEG header of 10000 x 10000 over 16 x 16", "header.jpg", JpegClaimingSize(sixteen, kSide, kSide, true)},
       {"a progressive JPEG of 10000 x 10000", "whole.jpg", Written(OneColour(kSide, kSide), "jpeg", true)}},
      {{"a PNG header of 10000 x 10000 over 100 zero bytes of data", "header.png", PngHeaderOver(kSide, kSide)},
       {"a PNG of 10000 x 10000", "whole.png", png}},
  };
}

// The counts come in steps, so the time taken can be compared as the number of parts grows. All
// the files are built and held at once, close to 60 MB.
std::vector<Case> ManyChunkFiles() {
  return {
      {"a WebP of 400,000 empty unknown chunks (3.2 MB)", "chunks-400k.webp", ManyChunkWebp(400'000)},
      {"a WebP of 4 million empty unknown chunks (32 MB)", "chunks-4m.webp", ManyChunkWebp(4'000'000)},
      {"a GIF comment of 4 million one-byte sub-blocks (8 MB)", "sub-blocks-4m.gif", ManySubBlockGif(4'000'000)},
      {"a GIF comment of 5 million one-byte sub-blocks (10 MB)", "sub-blocks-5m.gif", ManySubBlockGif(5'000'000)},
      {"an ICNS icon of 40,000 empty elements", "elements-40k.icns", ManyElementIcns(40'000)},
      {"an ICNS icon of 400,000 empty elements", "elements-400k.icns", ManyElementIcns(400'000)},
  };
}

std::vector<Twins> CostlyPartTwins() {
  std::vector<Twins> twins;
  // Takes the bytes by value and moves them on, so a caller that gives up its string avoids a copy
  // of what may be megabytes.
  const auto add = [&twins](const char* what, const char* name, std::string bytes, const char* twinWhat, const char* twinName, std::string twin) {
    twins.push_back({{what, name, std::move(bytes)}, {twinWhat, twinName, std::move(twin)}});
  };
  for (const int chunks : {50, 200}) {
    std::string png = PngOfInflatingText(chunks);
    // Read before the call, because png is moved from in the same call that makes its twin, and
    // the order in which arguments are evaluated is not fixed.
    const size_t size = png.size();
    add(chunks == 50 ? "a 100 x 100 PNG of 50 text chunks inflating to 7.9 MB each" : "a 100 x 100 PNG of 200 text chunks inflating to 7.9 MB each",
        chunks == 50 ? "text-50.png" : "text-200.png", std::move(png), "a PNG of noise of its size", chunks == 50 ? "noise-50.png" : "noise-200.png",
        NoisePng(size));
  }
  const struct {
    const char* what;
    const char* name;
    int side, acScans;
    const char* twinName;
  } scans[] = {
      {"a 2000 x 2000 grey progressive JPEG of 20,000 scans", "scans-20000.jpg", 2000, 20'000, "grey-2000.jpg"},
      {"a 10000 x 10000 grey progressive JPEG of 300 scans", "scans-300.jpg", 10'000, 299, "grey-10000.jpg"},
      {"a 5000 x 5000 grey progressive JPEG of 3,000 scans", "scans-3000.jpg", 5000, 2999, "grey-5000.jpg"},
      {"a 2000 x 2000 grey progressive JPEG of as many scans as the limit", "scans-limit-2000.jpg", 2000, kMostJpegScans - 1, "grey-2000.jpg"},
      {"a 10000 x 10000 grey progressive JPEG of as many scans as the limit", "scans-limit-10000.jpg", 10'000, kMostJpegScans - 1, "grey-10000.jpg"},
  };
  for (const auto& c : scans)
    add(c.what, c.name, ProgressiveJpegOfScans(c.side, c.acScans), "a progressive JPEG of its size as Qt writes it", c.twinName,
        ProgressiveGreyJpeg(c.side));
  for (const auto& [what, name, comments] : {std::tuple{"a 64 x 64 JPEG of 60,000 comments", "comments-60k.jpg", 60'000},
                                             std::tuple{"a 64 x 64 JPEG of as many comments as the limit", "comments-limit.jpg", kMostJpegKeptSegments}}) {
    std::string jpeg = JpegOfComments(comments);
    const size_t size = jpeg.size();
    add(what, name, std::move(jpeg), "a JPEG of noise of its size", "noise.jpg", Noise(size, "jpeg", 0.57));
  }
  // The ordinary GIF for comparison, one frame that fills the screen. The files in the list below
  // keep this screen of 100 x 100 and change only the frame.
  const GifFrame wholeScreen{0, 0, 100, 100};
  const std::string screen = GifOfFrames(100, 100, {wholeScreen});
  const struct {
    const char* what;
    const char* name;
    GifFrame frame;
    const char* twinWhat;
    const char* twinName;
    std::string twin;
  } frames[] = {
      {"a 100 x 100 GIF screen holding a frame of 65535 x 65535", "frame-65535.gif", {0, 0, 65535, 65535}, "a GIF of 100 x 100", "gif-100.gif", screen},
      {"a 100 x 100 GIF screen holding an interlaced frame of 65535 x 30000", "interlaced-65535.gif", {0, 0, 65535, 30000, -1, true},
       "a GIF of 100 x 100", "gif-100.gif", screen},
      {"a 100 x 100 GIF screen holding a 1 x 1 frame whose data draws 65535 x 65535 pixels", "data-65535.gif", {0, 0, 1, 1, int64_t{65535} * 65535},
       "a GIF of 100 x 100", "gif-100.gif", screen},
      {"a 100 x 100 GIF screen holding a frame of 10000 x 10000", "frame-10000.gif", {0, 0, 10000, 10000}, "a GIF of 10000 x 10000",
       "gif-10000.gif", OneColourGif(10000, 10000)},
      {"a 100 x 100 GIF screen holding a 10000 x 1 frame whose data draws 10000 x 10000 pixels", "data-10000.gif", {0, 0, 10000, 1, 100'000'000},
       "a GIF of 10000 x 10000", "gif-10000.gif", OneColourGif(10000, 10000)},
      {"a 100 x 100 GIF screen holding a frame of 2000 x 2000 far outside it", "outside-2000.gif", {60000, 60000, 2000, 2000},
       "a GIF of 2000 x 2000", "gif-2000.gif", OneColourGif(2000, 2000)},
  };
  for (const auto& f : frames) add(f.what, f.name, GifOfFrames(100, 100, {f.frame}), f.twinWhat, f.twinName, f.twin);
  for (const auto& [what, name, elements] : {std::tuple{"an ICNS icon of 50,000 empty elements", "elements-50k.icns", 50'000},
                                             std::tuple{"an ICNS icon of 200,000 empty elements", "elements-200k.icns", 200'000},
                                             std::tuple{"an ICNS icon of 4 million empty elements", "elements-4m.icns", 4'000'000}}) {
    std::string icns = ManyElementIcns(elements);
    const size_t size = icns.size();
    add(what, name, std::move(icns), "an ICNS icon of a PNG of noise of its size", "noise.icns", IcnsOf(NoisePng(size)));
  }
  const std::string claimingPng = PngWithATextChunkBeyondItsEnd();
  add("an ICNS icon whose tile holds a PNG whose text chunk claims 2 GiB", "claiming-in-a-tile.icns", IcnsOf(claimingPng, "tile"),
      "the same element alone", "claiming.icns", IcnsOf(claimingPng));
  for (const auto& [what, name, container] : {std::tuple{"an ICNS icon whose tile holds 200,000 empty elements", "elements-200k-tile.icns", "tile"},
                                              std::tuple{"an ICNS icon whose odrp holds 200,000 empty elements", "elements-200k-odrp.icns", "odrp"}})
    add(what, name, ManyElementIcns(200'000, container), "the same elements alone", "elements-200k.icns", ManyElementIcns(200'000));
  const std::string inflating = PngOfInflatingText(10);
  add("an ICNS icon whose tile holds a 100 x 100 PNG of 10 text chunks inflating to 7.9 MB each", "text-10-tile.icns",
      IcnsOf(inflating, "tile"), "the same element alone", "text-10.icns", IcnsOf(inflating));
  twins.push_back({{"an ICNS icon of 200,000 empty elements, its second image read", "elements-200k-second.icns", ManyElementIcns(200'000), 1},
                   {"its first image read", "elements-200k.icns", ManyElementIcns(200'000)}});
  // The entry's side of 0 says 256 x 256 while the PNG inside has 225 or 100 megapixels. The same
  // PNG is put into an icon, a cursor and an ICNS element, so what differs from the twin is only
  // the wrapping.
  for (const int side : {15'000, 10'000}) {
    const std::string png = OneColourPng(side);
    const bool larger = side > kClaimedSide;
    const char* alone = larger ? "square-15000.png" : "square-10000.png";
    add(larger ? "an icon whose entry says 256 x 256 over a 15000 x 15000 PNG" : "an icon whose entry says 256 x 256 over a 10000 x 10000 PNG",
        larger ? "square-15000.ico" : "square-10000.ico", IcoOf(png, 1, 0), "the PNG alone", alone, png);
    add(larger ? "a cursor whose entry says 256 x 256 over a 15000 x 15000 PNG" : "a cursor whose entry says 256 x 256 over a 10000 x 10000 PNG",
        larger ? "square-15000.cur" : "square-10000.cur", IcoOf(png, 2, 0), "the PNG alone", alone, png);
    const std::string element = IcnsElement("ic10", png);
    add(larger ? "an ICNS icon whose ic10 element holds a 15000 x 15000 PNG" : "an ICNS icon whose ic10 element holds a 10000 x 10000 PNG",
        larger ? "square-15000.icns" : "square-10000.icns", IcnsElement("icns", element), "the PNG alone", alone, png);
  }
  // JPEG tiles and strips in a TIFF, each a progressive JPEG of runs of empty blocks, one copy of
  // which every offset points to, beside a TIFF of baseline JPEG tiles or strips of its size as
  // libtiff writes it.
  const struct {
    const char* what;
    const char* name;
    int width, height;
    TiffCut cut;
    int scans;
  } tiffs[] = {
      {"an 8000 x 8000 grey TIFF of 16 x 16 JPEG tiles of 99 scans", "tiles-99-8000.tif", 8000, 8000, {16, 16}, 99},
      {"a 2000 x 2000 grey TIFF of 16 x 16 JPEG tiles of 99 scans", "tiles-99-2000.tif", 2000, 2000, {16, 16}, 99},
      {"a 1500 x 65535 grey TIFF of JPEG strips of 8 rows of 99 scans", "strips-99.tif", 1500, 65535, {0, 8}, 99},
      {"an 8000 x 8000 grey TIFF of 16 x 16 JPEG tiles of as many scans as a JPEG may have", "tiles-64-8000.tif", 8000, 8000, {16, 16},
       kMostJpegScans},
  };
  // A strip takes the page's width and a tile its own. An 8000 x 8000 page has 500 * 500 = 250,000
  // tiles, and 99 scans in each make 24,750,000 scans from one copy of a small JPEG. The scan
  // count less one is passed because the DC scan is added to it.
  for (const auto& c : tiffs) {
    const JpegParts baseline = GreyJpegParts(c.cut.width > 0 ? c.cut.width : c.width, c.cut.height);
    add(c.what, c.name, JpegTiffBytes({{c.width, c.height, c.cut, ProgressiveJpegOfScans(c.cut.width > 0 ? c.cut.width : c.width, c.cut.height, c.scans - 1), "", true}}),
        "a TIFF of baseline JPEG parts of its size and cut", "baseline.tif",
        JpegTiffBytes({{c.width, c.height, c.cut, baseline.image, baseline.tables}}));
  }
  // Tiles that a TIFF may hold, each with its own bytes and its tables apart, as libtiff writes
  // them: progressive as Qt's writer writes them (6 scans), and of as many scans as a TIFF's may
  // have.
  const JpegParts baseline = GreyJpegParts(16, 16);
  const JpegParts progressive = GreyJpegParts(16, 16, true);
  // One less again for the DC scan, so this is exactly at the limit, while oneScanMore below
  // passes the limit itself and ends one above it.
  const JpegParts mostScans = TiffJpegParts(ProgressiveJpegOfScans(16, 16, kMostTiffJpegScans - 1));
  for (const auto& [what, name, parts] : {std::tuple{"an 8000 x 8000 grey TIFF of 16 x 16 progressive JPEG tiles as Qt's writer writes them",
                                                     "tiles-progressive-8000.tif", &progressive},
                                          std::tuple{"an 8000 x 8000 grey TIFF of 16 x 16 JPEG tiles of as many scans as a TIFF's may have",
                                                     "tiles-limit-8000.tif", &mostScans}})
    add(what, name, JpegTiffBytes({{8000, 8000, {16, 16}, parts->image, parts->tables}}), "a TIFF of baseline JPEG parts of its size and cut",
        "baseline.tif", JpegTiffBytes({{8000, 8000, {16, 16}, baseline.image, baseline.tables}}));
  // What libtiff reads of a TIFF beside what its directory seems to say: a tag given twice, of
  // which libtiff takes the first; a lone strip without a byte count, which it estimates; tiles
  // whose byte counts claim a megabyte, all naming one baseline tile, of which it reads a megabyte
  // each. Beside the same TIFF of baseline tiles or strips, or with true byte counts.
  const JpegTiffPage oneScanMore{2000, 2000, {16, 16}, ProgressiveJpegOfScans(16, 16, kMostTiffJpegScans), "", true};
  const JpegTiffPage baselineTiles{2000, 2000, {16, 16}, baseline.image, baseline.tables, true};
  JpegTiffPage compressionAgain = oneScanMore, offsetsAgain = oneScanMore;
  // Compression 1 means none. As the entry comes second, a reader that lets the last one win would
  // take the tiles for raw pixels, while libtiff decodes them as JPEG.
  compressionAgain.compressionAgain = 1;
  // The second set of offsets names the baseline image, which has its tables apart and cannot be
  // decoded without them. The progressive tiles bring their own tables.
  offsetsAgain.tables = baseline.tables;
  offsetsAgain.partAgain = baseline.image;
  add("a 2000 x 2000 grey TIFF of 16 x 16 JPEG tiles of 7 scans, a second Compression entry saying none", "compression-again.tif",
      JpegTiffBytes({compressionAgain}), "the same TIFF of baseline tiles", "baseline-2000.tif", JpegTiffBytes({baselineTiles}));
  add("a 2000 x 2000 grey TIFF of 16 x 16 JPEG tiles of 7 scans, a second TileOffsets naming baseline tiles", "offsets-again.tif",
      JpegTiffBytes({offsetsAgain}), "the same TIFF of baseline tiles", "baseline-2000.tif", JpegTiffBytes({baselineTiles}));
  const JpegParts baselineStrip = GreyJpegParts(4000, 4000);
  // zeroCount is copied before the next line changes withoutCount, so it keeps its byte count
  // entry, which then says 0.
  JpegTiffPage withoutCount{4000, 4000, {0, 4000}, ProgressiveJpegOfScans(4000, 4000, 98), ""}, zeroCount = withoutCount;
  withoutCount.withoutByteCounts = true;
  zeroCount.claimedLength = 0;
  for (const auto& [what, name, page] : {std::tuple{"a 4000 x 4000 grey TIFF of one JPEG strip of 99 scans without byte counts", "strip-uncounted.tif", &withoutCount},
                                         std::tuple{"a 4000 x 4000 grey TIFF of one JPEG strip of 99 scans whose byte count is 0", "strip-count-0.tif", &zeroCount}})
    add(what, name, JpegTiffBytes({*page}), "the same TIFF of a baseline strip", "baseline-strip-4000.tif",
        JpegTiffBytes({{4000, 4000, {0, 4000}, baselineStrip.image, baselineStrip.tables}}));
  for (const int side : {2000, 8000}) {
    JpegTiffPage trueCounts = baselineTiles, megabyte = baselineTiles;
    trueCounts.width = trueCounts.height = megabyte.width = megabyte.height = side;
    // Read in full for each tile, 1 MiB comes to 16 GB for the 15,625 tiles of the smaller page
    // and 262 GB for the 250,000 of the larger. The file needs that megabyte only once, as the
    // tiles share it.
    megabyte.claimedLength = 1 << 20;
    add(side == 2000 ? "a 2000 x 2000 grey TIFF of 16 x 16 baseline JPEG tiles whose byte counts claim a megabyte, all naming one"
                     : "an 8000 x 8000 grey TIFF of 16 x 16 baseline JPEG tiles whose byte counts claim a megabyte, all naming one",
        side == 2000 ? "counts-1mb-2000.tif" : "counts-1mb-8000.tif", JpegTiffBytes({megabyte}), "the same TIFF with true byte counts",
        side == 2000 ? "counted-2000.tif" : "counted-8000.tif", JpegTiffBytes({trueCounts}));
  }
  return twins;
}

std::vector<Twins> IcnsContentsTwins() {
  // Made once for both pairs that use it, since building it deflates 768 MB of rows. The picture
  // has 256 megapixels, and the second pair names it 16 times without holding it more than once.
  const std::string square = OneColourPng(16'000);
  const std::string squareElement = IcnsElement("icns", IcnsElement("ic10", square));
  const std::string inflating = PngOfInflatingText(10);
  // Each twin has the same content in a place where the elements themselves show it. A reader that
  // checks only the elements sees junk, or 8 bytes, in the first file of a pair, while one that
  // follows the table meets the full picture or claim.
  return {
      {{"an ICNS icon whose table of contents names a 16000 x 16000 PNG inside a junk element", "named-16000.icns",
        IcnsNamingInsideAnElement(square)},
       {"the same PNG as an element", "square-16000.icns", squareElement}},
      {{"the same named 16 times, with lengths of 0", "named-16-times-16000.icns", IcnsNamingInsideAnElement(square, 16)},
       {"the same PNG as an element", "square-16000.icns", squareElement}},
      {{"an ICNS icon whose table of contents names a 100 x 100 PNG of 10 text chunks inflating to 7.9 MB each inside a junk element",
        "named-text-10.icns", IcnsNamingInsideAnElement(inflating)},
       {"the same PNG as an element", "text-10.icns", IcnsOf(inflating)}},
      {{"an ICNS icon of 40 bytes whose table of contents claims a raw 4096 x 4096 icon", "raw-claim-4096.icns", IcnsClaimingRawPixels(4096)},
       {"an ICNS icon of a raw 4096 x 4096 icon with all its pixels (64 MB)", "raw-4096.icns", IcnsOfRawPixels(4096)}},
  };
}

}  // namespace HostilePictures
