// Every pixel of a picture read comes from the file: read in fresh processes whose memory comes
// filled with two different bytes, a picture gives the pixels its file holds, the same in each,
// and a pixel its format leaves undefined one fixed value, or is refused. The files are those
// whose decoders left pixels as the memory held: 16-bit RGB PNGs with a transparency chunk (alone
// and as icons' entries), 16-bit TIFFs of samples in planes of their own, run-length BMPs whose
// data ends early, skips pixels or is cut short, and a run-length ICNS icon whose runs end with
// the file.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ChildCase.h"
#include "HostilePictures.h"
#include "ImageFile.h"
#include "PictureFixtures.h"

using namespace PictureFixtures;
using HostilePictures::Chunk;
using HostilePictures::Little32;

namespace {

// Set in the child: the path of the file to read, and the size to read it at ("0x0": its own).
constexpr char kReadPixels[] = "PLUMARO_TEST_READ_PIXELS";
// Marks the line of the child's standard error that holds what it read.
constexpr char kPixels[] = "pixels";

// The child's side: the file's first image through the import path, its pixels as unpremultiplied
// ARGB in hex on one line, or "pixels none".
int ReadPixels(const QStringList& arguments) {
  const QStringList sides = arguments.at(1).split('x');
  QImage image = ImageFile::Read(arguments.at(0), 0, {}, QSize(sides.at(0).toInt(), sides.at(1).toInt()));
  if (image.isNull()) {
    std::fprintf(stderr, "\n%s none\n", kPixels);
    return 0;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  std::fprintf(stderr, "\n%s %d %d", kPixels, image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) std::fprintf(stderr, " %08x", image.pixel(x, y));
  std::fprintf(stderr, "\n");
  return 0;
}

[[maybe_unused]] const bool readPixelsChild = RegisterChildCase(kReadPixels, [](const QStringList& arguments) { return ReadPixels(arguments); });

// The first image of the file as read in a child whose every new block of memory, small ones too,
// comes filled with `fill` (by the C library, or by the address sanitizer where it runs); an
// image of no size where it reads none.
QImage ReadFilledWith(const std::string& path, int fill, QSize size = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MALLOC_PERTURB_", QString::number(fill));
  environment.insert("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0:glibc.malloc.mxfast=0");
  const QString asan = environment.value("ASAN_OPTIONS");
  environment.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + QString("malloc_fill_byte=%1:max_malloc_fill_size=268435456").arg(fill));
  const ChildOutcome child = RunChildCase(kReadPixels, {QString::fromStdString(path), QString("%1x%2").arg(size.width()).arg(size.height())}, environment);
  EXPECT_TRUE(child.Finished && child.Status == QProcess::NormalExit && child.Code == 0) << child.Said;
  for (const QString& line : QString::fromStdString(child.Said).split('\n')) {
    const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
    if (fields.size() < 3 || fields.at(0) != kPixels) continue;
    QImage image(fields.at(1).toInt(), fields.at(2).toInt(), QImage::Format_ARGB32);
    if (image.isNull() || fields.size() != 3 + image.width() * image.height()) return {};
    for (int i = 0; i < image.width() * image.height(); ++i) image.setPixel(i % image.width(), i / image.width(), fields.at(3 + i).toUInt(nullptr, 16));
    return image;
  }
  return {};
}

// Whether the images hold the same pixels, within the rounding of 16-bit samples to 8 bits; the
// colour of a clear pixel counts for nothing.
bool SamePixels(const QImage& read, const QImage& held, std::string& difference) {
  if (read.size() != held.size()) {
    difference = "read " + std::to_string(read.width()) + " x " + std::to_string(read.height());
    return false;
  }
  for (int y = 0; y < read.height(); ++y) {
    for (int x = 0; x < read.width(); ++x) {
      const QRgb a = read.pixel(x, y), b = held.pixel(x, y);
      const bool same = std::abs(qAlpha(a) - qAlpha(b)) <= 1 && (qAlpha(b) == 0 || SameColour(a, b, 1));
      if (!same) {
        char text[96];
        std::snprintf(text, sizeof(text), "(%d, %d) read %08x, held %08x", x, y, a, b);
        difference = text;
        return false;
      }
    }
  }
  return true;
}

// ---- The files, byte by byte, and the pixels they hold.

std::string Big16(uint16_t v) { return {char(v >> 8), char(v & 0xff)}; }
std::string Big32(uint32_t v) { return Big16(uint16_t(v >> 16)) + Big16(uint16_t(v & 0xffff)); }
std::string Little16(uint16_t v) { return {char(v & 0xff), char(v >> 8)}; }
std::string Deflated(const std::string& bytes) { return qCompress(QByteArray::fromStdString(bytes)).mid(4).toStdString(); }

// 16-bit samples of an image, red, green, blue and alpha a pixel, row by row.
struct Samples {
  int width, height;
  std::vector<uint16_t> values;  // 4 a pixel
  uint16_t At(int x, int y, int channel) const { return values[size_t(4 * (y * width + x) + channel)]; }
};

// Samples that differ in every channel and pixel, those where `keyed` says of the colour `key`.
Samples Varied(int width, int height, const uint16_t key[3] = nullptr,
               const std::function<bool(int x, int y)>& keyed = [](int x, int y) { return (x + y) % 3 == 1; }) {
  Samples samples{width, height, {}};
  for (int i = 0; i < width * height; ++i) {
    for (int c = 0; c < 3; ++c) samples.values.push_back(uint16_t(0x0101 * ((i * 37 + c * 91 + 11) % 256) + (i * 7 + c) % 200));
    samples.values.push_back(uint16_t(0xffff - 0x0101 * ((i * 53) % 200)));
    if (key && keyed(i % width, i / width))
      for (int c = 0; c < 3; ++c) samples.values[size_t(4 * i + c)] = key[c];
  }
  return samples;
}

uint8_t Eight(uint16_t sample) { return uint8_t((sample + 128 - (sample >> 8)) >> 8); }

// The pixels the samples hold: opaque, or with their alpha, or clear where of the colour `key`.
QImage Held(const Samples& samples, bool alpha, const uint16_t key[3] = nullptr) {
  QImage image(samples.width, samples.height, QImage::Format_ARGB32);
  for (int y = 0; y < samples.height; ++y) {
    for (int x = 0; x < samples.width; ++x) {
      const bool clear = key && samples.At(x, y, 0) == key[0] && samples.At(x, y, 1) == key[1] && samples.At(x, y, 2) == key[2];
      const int a = clear ? 0 : alpha ? Eight(samples.At(x, y, 3)) : 255;
      image.setPixel(x, y, qRgba(Eight(samples.At(x, y, 0)), Eight(samples.At(x, y, 1)), Eight(samples.At(x, y, 2)), a));
    }
  }
  return image;
}

// A 16-bit RGB PNG of the samples (Adam7-interlaced where asked) with a transparency chunk naming
// `key`.
std::string Rgb16PngWithKey(const Samples& samples, const uint16_t key[3], bool interlaced = false) {
  const auto row = [&samples](int y, int x0, int dx) {
    std::string bytes(1, '\0');
    for (int x = x0; x < samples.width; x += dx)
      for (int c = 0; c < 3; ++c) bytes += Big16(samples.At(x, y, c));
    return bytes;
  };
  std::string data;
  if (!interlaced) {
    for (int y = 0; y < samples.height; ++y) data += row(y, 0, 1);
  } else {
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes)
      if (p[0] < samples.width)
        for (int y = p[1]; y < samples.height; y += p[3]) data += row(y, p[0], p[2]);
  }
  const std::string header = Big32(uint32_t(samples.width)) + Big32(uint32_t(samples.height)) + std::string{16, 2, 0, 0, char(interlaced)};
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("tRNS", Big16(key[0]) + Big16(key[1]) + Big16(key[2])) +
         Chunk("IDAT", Deflated(data)) + Chunk("IEND", "");
}

// A little-endian 16-bit RGB (RGBA where `alpha`, its alpha unassociated) TIFF of the samples,
// each channel in a plane of its own, compressed with Deflate, in one strip each or in 16 x 16
// tiles; turned as `orientation` says where one is given.
std::string PlanarTiff(const Samples& samples, bool alpha, bool tiled, int orientation = 0) {
  const int channels = alpha ? 4 : 3;
  const int across = tiled ? (samples.width + 15) / 16 : 1, down = tiled ? (samples.height + 15) / 16 : 1;
  const int partWidth = tiled ? 16 : samples.width, partHeight = tiled ? 16 : samples.height;
  std::vector<std::string> parts;  // plane by plane
  for (int c = 0; c < channels; ++c) {
    for (int ty = 0; ty < down; ++ty) {
      for (int tx = 0; tx < across; ++tx) {
        std::string plane;
        for (int y = ty * partHeight; y < (ty + 1) * partHeight; ++y)
          for (int x = tx * partWidth; x < (tx + 1) * partWidth; ++x)
            plane += Little16(x < samples.width && y < samples.height ? samples.At(x, y, c) : 0);
        parts.push_back(Deflated(plane));
      }
    }
  }
  struct Tag {
    uint16_t id, type;
    std::vector<uint32_t> values;
  };
  constexpr uint16_t kShort = 3, kLong = 4;
  std::vector<uint32_t> offsets, counts;  // the offsets once the arrays' bytes are known
  for (const std::string& part : parts) counts.push_back(uint32_t(part.size()));
  std::vector<Tag> tags = {{256, kLong, {uint32_t(samples.width)}},
                           {257, kLong, {uint32_t(samples.height)}},
                           {258, kShort, std::vector<uint32_t>(size_t(channels), 16)},
                           {259, kShort, {8}},
                           {262, kShort, {2}},
                           {tiled ? uint16_t(324) : uint16_t(273), kLong, std::vector<uint32_t>(parts.size())},
                           {277, kShort, {uint32_t(channels)}},
                           {tiled ? uint16_t(325) : uint16_t(279), kLong, counts},
                           {284, kShort, {2}}};
  if (!tiled) tags.push_back({278, kLong, {uint32_t(samples.height)}});
  if (tiled) tags.push_back({322, kLong, {16}}), tags.push_back({323, kLong, {16}});
  if (orientation) tags.push_back({274, kShort, {uint32_t(orientation)}});
  if (alpha) tags.push_back({338, kShort, {2}});
  std::sort(tags.begin(), tags.end(), [](const Tag& a, const Tag& b) { return a.id < b.id; });
  const uint32_t ifdBytes = 2 + 12 * uint32_t(tags.size()) + 4;
  uint32_t at = 8 + ifdBytes;
  for (const Tag& tag : tags) at += tag.values.size() * (tag.type == kShort ? 2 : 4) > 4 ? uint32_t(tag.values.size() * (tag.type == kShort ? 2 : 4)) : 0;
  for (const std::string& part : parts) offsets.push_back(at), at += uint32_t(part.size());
  for (Tag& tag : tags)
    if (tag.id == 273 || tag.id == 324) tag.values = offsets;
  std::string ifd = Little16(uint16_t(tags.size())), arrays;
  for (const Tag& tag : tags) {
    std::string values;
    for (uint32_t v : tag.values) values += tag.type == kShort ? Little16(uint16_t(v)) : Little32(v);
    ifd += Little16(tag.id) + Little16(tag.type) + Little32(uint32_t(tag.values.size()));
    if (values.size() <= 4) {
      ifd += values + std::string(4 - values.size(), '\0');
    } else {
      ifd += Little32(8 + ifdBytes + uint32_t(arrays.size()));
      arrays += values;
    }
  }
  std::string tiff = std::string("II*\0", 4) + Little32(8) + ifd + Little32(0) + arrays;
  for (const std::string& part : parts) tiff += part;
  return tiff;
}

// A 64 x 64 BMP of 256 colours (colour i: i, 255 - i, 3i) run-length encoded in 8 bits (or in 4
// bits, of 16 colours), its data given.
constexpr int kBmpSide = 64;
QRgb BmpColour(int i) { return qRgb(i, 255 - i, (3 * i) % 256); }
std::string RunLengthBmp(const std::string& data, int bits = 8) {
  const int colours = 1 << bits;
  std::string palette;
  for (int i = 0; i < colours; ++i) palette += std::string{char(3 * i % 256), char(255 - i), char(i), 0};
  const uint32_t pixelsAt = 14 + 40 + uint32_t(palette.size());
  return "BM" + Little32(pixelsAt + uint32_t(data.size())) + Little32(0) + Little32(pixelsAt) + Little32(40) + Little32(kBmpSide) +
         Little32(kBmpSide) + Little16(1) + Little16(uint16_t(bits)) + Little32(bits == 8 ? 1 : 2) + Little32(uint32_t(data.size())) +
         Little32(2835) + Little32(2835) + Little32(uint32_t(colours)) + Little32(0) + palette + data;
}
// Rows (from the bottom) each of one run of `kBmpSide` pixels of colour `first + row`, then the
// end of the line.
std::string RunRows(int rows, int first) {
  std::string data;
  for (int row = 0; row < rows; ++row) data += std::string{char(kBmpSide), char(first + row), 0, 0};
  return data;
}
// The pixels: colour 0 but where `set` gives another (row from the top).
QImage BmpHeld(const std::function<int(int x, int y)>& set) {
  QImage image(kBmpSide, kBmpSide, QImage::Format_ARGB32);
  for (int y = 0; y < kBmpSide; ++y)
    for (int x = 0; x < kBmpSide; ++x) image.setPixel(x, y, BmpColour(set(x, y)));
  return image;
}

// An ICNS icon of a 16 x 16 8-bit mask, all opaque, then a run-length 32-bit icon whose red runs
// cover its first 130 pixels and end with the file: it claims pixels it does not hold.
std::string IcnsOfRunsEndingWithTheFile() {
  const std::string mask = "s8mk" + Big32(8 + 256) + std::string(256, '\xff');
  const std::string icon = "is32" + Big32(8 + 2) + std::string{char(0xff), 0x40};
  return "icns" + Big32(8 + uint32_t(mask.size() + icon.size())) + mask + icon;
}

const uint16_t kKey[3] = {0, 0, 0};
const uint16_t kOtherKey[3] = {0x1234, 0xfedc, 0x0101};

struct Case {
  const char* what;
  const char* name;
  std::string bytes;
  QImage held;        // null: the file is refused
  QSize readAt = {};  // its own size where none is given
};

std::vector<Case> Cases() {
  const Samples keyed = Varied(8, 2, kKey), otherKeyed = Varied(7, 5, kOtherKey), planes = Varied(37, 23), small = Varied(7, 5);
  // Blocks of 2 x 2 pixels, every other one clear: each a pixel of its own at half the size.
  const Samples blocks = Varied(8, 8, kKey, [](int x, int y) { return (x / 2 + y / 2) % 2 == 0; });
  const QImage halved = Held(blocks, false, kKey).scaled(4, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage turned = Held(small, false).transformed(QTransform().rotate(90));
  return {
      {"a 16-bit RGB PNG whose transparency chunk names black", "keyed.png", Rgb16PngWithKey(keyed, kKey), Held(keyed, false, kKey)},
      {"the same interlaced, of another colour", "interlaced.png", Rgb16PngWithKey(otherKeyed, kOtherKey, true),
       Held(otherKeyed, false, kOtherKey)},
      {"such a PNG read at half its size", "halved.png", Rgb16PngWithKey(blocks, kKey), halved, QSize(4, 4)},
      {"that PNG as an icon's entry", "keyed.ico", HostilePictures::IcoOf(Rgb16PngWithKey(keyed, kKey)), Held(keyed, false, kKey)},
      {"that PNG as an ICNS element", "keyed.icns", HostilePictures::IcnsOf(Rgb16PngWithKey(keyed, kKey)), Held(keyed, false, kKey)},
      {"a 16-bit RGB TIFF in planes, in strips", "planes.tif", PlanarTiff(planes, false, false), Held(planes, false)},
      {"a 16-bit RGBA TIFF in planes, in strips", "alpha.tif", PlanarTiff(planes, true, false), Held(planes, true)},
      {"a 16-bit RGBA TIFF in planes, in tiles", "tiles.tif", PlanarTiff(planes, true, true), Held(planes, true)},
      {"a 16-bit RGB TIFF in planes, turned a quarter", "turned.tif", PlanarTiff(small, false, false, 6), turned},
      {"a run-length BMP that ends after its first row", "ended.bmp", RunLengthBmp(RunRows(1, 7) + std::string{0, 1}),
       BmpHeld([](int, int y) { return y == kBmpSide - 1 ? 7 : 0; })},
      {"a run-length BMP that skips pixels", "skips.bmp", RunLengthBmp(std::string{5, 9, 0, 2, 10, 3, 4, char(200), 0, 1}),
       BmpHeld([](int x, int y) { return y == kBmpSide - 1 && x < 5 ? 9 : y == kBmpSide - 4 && x >= 15 && x < 19 ? 200 : 0; })},
      {"a run-length BMP cut short", "cut.bmp", RunLengthBmp(RunRows(20, 30)),
       BmpHeld([](int, int y) { return y >= kBmpSide - 20 ? 30 + (kBmpSide - 1 - y) : 0; })},
      {"a 4-bit run-length BMP that ends after its first row", "ended4.bmp", RunLengthBmp(std::string{char(kBmpSide), 0x55, 0, 1}, 4),
       BmpHeld([](int, int y) { return y == kBmpSide - 1 ? 5 : 0; })},
      {"a run-length ICNS icon whose runs end with the file, refused", "runs.icns", IcnsOfRunsEndingWithTheFile(), QImage()},
  };
}

}  // namespace

// Each file is read in two fresh processes whose memory comes filled with different bytes: both
// give the pixels the file holds.
TEST(DecodedPixels, EveryPixelComesFromTheFile) {
  Folder folder;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    WriteBytes(folder.Path(c.name), c.bytes);
    for (const int fill : {0x55, 0xaa}) {
      const QImage read = ReadFilledWith(folder.Path(c.name), fill, c.readAt);
      std::string difference;
      EXPECT_TRUE(SamePixels(read, c.held, difference)) << "memory filled with " << fill << ": " << difference;
    }
  }
}
