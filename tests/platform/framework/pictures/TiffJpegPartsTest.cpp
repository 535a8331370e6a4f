#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>
#include <cstdint>
#include <string>

#include "HostilePictures.h"
#include "ImageBytes.h"
#include "ImageClaims.h"
#include "JpegScans.h"
#include "PictureFixtures.h"
#include "TiffJpegParts.h"

using HostilePictures::JpegTiffBytes;
using HostilePictures::JpegTiffPage;

namespace {

bool Held(const std::string& bytes, int index = 0) {
  ImageBytes held(bytes);
  return ImageClaims::Held(held, ImageClaims::Reach::Whole, index);
}

// A 64 x 48 page in 16 x 16 tiles, or in strips of 8 rows, of the part.
JpegTiffPage Tiled(const std::string& part, const std::string& tables = {}) { return {64, 48, {16, 16}, part, tables}; }
JpegTiffPage Striped(const std::string& part, const std::string& tables = {}) { return {64, 48, {0, 8}, part, tables}; }

// The JPEG with `count` comments of 4 bytes after its start.
std::string WithComments(const std::string& jpeg, int count) {
  std::string comments;
  for (int i = 0; i < count; ++i) comments += std::string("\xFF\xFE\0\x06k: v", 8);
  return jpeg.substr(0, 2) + comments + jpeg.substr(2);
}

// The baseline JPEG with its scan (its header and data) `count` times: scans of the same colour
// again, which libjpeg decodes again.
std::string WithItsScan(const std::string& jpeg, int count) {
  const size_t scan = jpeg.find("\xFF\xDA");
  std::string scans;
  for (int i = 0; i < count; ++i) scans += jpeg.substr(scan, jpeg.size() - 2 - scan);
  return jpeg.substr(0, scan) + scans + "\xFF\xD9";
}

// A 16 x 16 progressive JPEG of `scans` scans.
std::string ScansOf(int scans) { return HostilePictures::ProgressiveJpegOfScans(16, 16, scans - 1); }

uint32_t Little(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// The first directory entry of a little-endian TIFF with the tag.
size_t EntryOf(const std::string& tiff, uint32_t tag) {
  const size_t directory = Little(tiff, 4, 4);
  const uint32_t entries = Little(tiff, directory, 2);
  for (uint32_t i = 0; i < entries; ++i)
    if (const size_t entry = directory + 2 + 12 * i; Little(tiff, entry, 2) == tag) return entry;
  return std::string::npos;
}

// The TIFF with the four bytes at `at` set to `value`.
std::string With(std::string tiff, size_t at, uint32_t value) { return tiff.replace(at, 4, HostilePictures::Little32(value)); }

}  // namespace

// A TIFF's JPEG tiles and strips are read as libtiff and ImageMagick write them, in either byte
// order; a tile or strip of more scans than a TIFF's JPEG may have, or of more kept segments
// than a JPEG may have, makes its image refused; the other images of the file are checked as
// they are read.
TEST(TiffJpegParts, TilesAndStripsATiffMayNotHoldAreRefused) {
  const HostilePictures::JpegParts baseline = HostilePictures::GreyJpegParts(16, 16);
  const HostilePictures::JpegParts strip = HostilePictures::GreyJpegParts(64, 8);
  const HostilePictures::JpegParts progressive = HostilePictures::GreyJpegParts(16, 16, true);
  const int mostKept = kMostJpegKeptSegments;
  const JpegTiffPage manyScans{64, 48, {16, 16}, HostilePictures::ProgressiveJpegOfScans(16, 16, 98), "", true};
  const struct {
    const char* what;
    std::string bytes;
    bool held;
  } cases[] = {
      {"baseline tiles as libtiff writes them", JpegTiffBytes({Tiled(baseline.image, baseline.tables)}), true},
      {"the same, big-endian", JpegTiffBytes({Tiled(baseline.image, baseline.tables)}, true), true},
      {"baseline strips as libtiff writes them", JpegTiffBytes({Striped(strip.image, strip.tables)}), true},
      {"the same, big-endian", JpegTiffBytes({Striped(strip.image, strip.tables)}, true), true},
      {"baseline tiles with their tables in each", JpegTiffBytes({Tiled(PictureFixtures::Encoded(PictureFixtures::Quadrants(16, 16), "jpeg"))}), true},
      {"an uncompressed TIFF", PictureFixtures::TiffBytes(PictureFixtures::Quadrants(64, 48), false), true},
      {"tiles of as many comments as a JPEG may have", JpegTiffBytes({Tiled(WithComments(baseline.image, mostKept), baseline.tables)}), true},
      {"tables of as many comments as a JPEG may have", JpegTiffBytes({Tiled(baseline.image, WithComments(baseline.tables, mostKept))}), true},
      {"tiles of one comment more", JpegTiffBytes({Tiled(WithComments(baseline.image, mostKept + 1), baseline.tables)}), false},
      {"tables of one comment more", JpegTiffBytes({Tiled(baseline.image, WithComments(baseline.tables, mostKept + 1))}), false},
      {"tiles of 99 scans, one copy of which every offset names", JpegTiffBytes({manyScans}), false},
      {"the same, big-endian", JpegTiffBytes({manyScans}, true), false},
      {"strips of 99 scans", JpegTiffBytes({Striped(HostilePictures::ProgressiveJpegOfScans(64, 8, 98))}), false},
      {"progressive tiles as Qt's writer writes them", JpegTiffBytes({Tiled(progressive.image, progressive.tables)}), true},
      {"tiles of as many scans as a TIFF's may have", JpegTiffBytes({Tiled(ScansOf(kMostTiffJpegScans))}), true},
      {"tiles of one scan more", JpegTiffBytes({Tiled(ScansOf(kMostTiffJpegScans + 1))}), false},
      {"baseline tiles of their scan once more than a TIFF's may have", JpegTiffBytes({Tiled(WithItsScan(baseline.image, kMostTiffJpegScans + 1), baseline.tables)}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Held(c.bytes), c.held);
  }
  const std::string pages = JpegTiffBytes({Tiled(baseline.image, baseline.tables), manyScans});
  EXPECT_TRUE(Held(pages, 0));
  EXPECT_FALSE(Held(pages, 1));
  EXPECT_TRUE(Held(pages, 2));
}

// A TIFF's structure is walked as far as it lies in the file and no further: a directory that
// names itself as the next, counts beyond the file or offsets past its end cost no more than
// reading it once, and leave the tiles that are there checked.
TEST(TiffJpegParts, ADamagedStructureIsWalkedAsFarAsItLiesInTheFile) {
  const HostilePictures::JpegParts baseline = HostilePictures::GreyJpegParts(16, 16);
  const std::string sound = JpegTiffBytes({Tiled(baseline.image, baseline.tables)});
  const std::string hostile = JpegTiffBytes({Tiled(HostilePictures::ProgressiveJpegOfScans(16, 16, 98))});
  const auto loop = [](const std::string& tiff) {
    const size_t directory = Little(tiff, 4, 4);
    return With(tiff, directory + 2 + 12 * Little(tiff, directory, 2), static_cast<uint32_t>(directory));
  };
  const auto countOf = [](const std::string& tiff, uint32_t tag, uint32_t count) { return With(tiff, EntryOf(tiff, tag) + 4, count); };
  const auto offsetsAt = [](const std::string& tiff, uint32_t at) { return With(tiff, EntryOf(tiff, 324) + 8, at); };
  const struct {
    const char* what;
    std::string bytes;
    int index;
    bool held;
  } cases[] = {
      {"a directory that names itself as the next, its 1,000,000th image", loop(sound), 1'000'000, true},
      {"the same of hostile tiles, its first image", loop(hostile), 0, false},
      {"the same, its 1,000,000th image, which libtiff does not read", loop(hostile), 1'000'000, true},
      {"tile offsets of a count beyond the file", countOf(sound, 324, 0xFFFFFFFF), 0, true},
      {"the same of hostile tiles", countOf(hostile, 324, 0xFFFFFFFF), 0, false},
      {"byte counts of a count beyond the file", countOf(hostile, 325, 0xFFFFFFFF), 0, false},
      {"a directory of more entries than the file holds", With(hostile, Little(hostile, 4, 4), 0xFFFF), 0, false},
      {"tile offsets past the end", offsetsAt(hostile, 0xFFFFFF00), 0, true},
      {"a first directory past the end", With(hostile, 4, 0xFFFFFF00), 0, true},
      {"a TIFF cut inside its directory", hostile.substr(0, Little(hostile, 4, 4) + 30), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Held(c.bytes, c.index), c.held);
  }
}

namespace {

// A buffer that counts the bytes read from it.
class CountingBuffer : public QBuffer {
public:
  using QBuffer::QBuffer;
  qint64 Read = 0;

protected:
  qint64 readData(char* data, qint64 count) override {
    const qint64 read = QBuffer::readData(data, count);
    Read += std::max<qint64>(read, 0);
    return read;
  }
};

}  // namespace

// Tiles named out of the order of their bytes, to and fro between places far apart, are all
// checked, reading from a device a window at a time no more than a few times the file's bytes,
// not a window a tile; one of too many scans named once among sound ones is found.
TEST(TiffJpegParts, TilesNamedToAndFroAreCheckedReadingTheFileAFewTimes) {
  const HostilePictures::JpegParts baseline = HostilePictures::GreyJpegParts(16, 16);
  const std::string manyScans = HostilePictures::ProgressiveJpegOfScans(16, 16, 98);
  std::string tiff = JpegTiffBytes({{256, 256, {16, 16}, baseline.image, baseline.tables}, {64, 48, {16, 16}, manyScans, "", true}});
  const size_t offsets = Little(tiff, EntryOf(tiff, 324) + 8, 4);
  const size_t lengths = Little(tiff, EntryOf(tiff, 325) + 8, 4);
  const uint32_t tiles = Little(tiff, EntryOf(tiff, 324) + 4, 4);
  const auto far = static_cast<uint32_t>(tiff.size() + (3 << 20));
  tiff += std::string(3 << 20, '\0') + baseline.image;
  for (uint32_t i = 0; i < tiles; i += 2) tiff.replace(offsets + 4 * i, 4, HostilePictures::Little32(far));
  QByteArray data = QByteArray::fromStdString(tiff);
  CountingBuffer device(&data);
  device.open(QIODevice::ReadOnly);
  {
    ImageBytes read(device, 0);
    EXPECT_TRUE(ImageClaims::Held(read, ImageClaims::Reach::Whole));
  }
  EXPECT_LT(device.Read, 3 * data.size());
  const auto hostile = static_cast<uint32_t>(tiff.find(manyScans));
  tiff = With(With(tiff, offsets + 4 * (tiles - 3), hostile), lengths + 4 * (tiles - 3), static_cast<uint32_t>(manyScans.size()));
  EXPECT_FALSE(Held(tiff));
}

// Tiles whose bytes run on through those of the others to the end of the file, past a long scan,
// are walked no further than libtiff reads them (beyond a megabyte, ten times what a tile decodes
// to): a few times the megabyte a tile, not the rest of the file each.
TEST(TiffJpegParts, TilesAreWalkedNoFurtherThanLibtiffReadsThem) {
  const HostilePictures::JpegParts baseline = HostilePictures::GreyJpegParts(16, 16);
  const size_t scan = baseline.image.find("\xFF\xDA");
  const std::string scanStart = baseline.image.substr(0, scan + 2 + 8);  // a scan of one colour's header
  std::string tiff = JpegTiffBytes({{128, 128, {16, 16}, scanStart, baseline.tables}});
  tiff += std::string(8 << 20, '\0');
  const size_t offsets = Little(tiff, EntryOf(tiff, 324) + 8, 4);
  const size_t lengths = Little(tiff, EntryOf(tiff, 325) + 8, 4);
  const uint32_t tiles = Little(tiff, EntryOf(tiff, 324) + 4, 4);
  for (uint32_t i = 0; i < tiles; ++i)
    tiff.replace(lengths + 4 * i, 4, HostilePictures::Little32(static_cast<uint32_t>(tiff.size() - Little(tiff, offsets + 4 * i, 4))));
  QByteArray data = QByteArray::fromStdString(tiff);
  CountingBuffer device(&data);
  device.open(QIODevice::ReadOnly);
  {
    ImageBytes read(device, 0);
    EXPECT_TRUE(ImageClaims::Held(read, ImageClaims::Reach::Whole));
  }
  constexpr qint64 kMegabyte = 1 << 20;
  EXPECT_LT(device.Read, tiles * 3 * kMegabyte);
}

namespace {

// The JPEG with a comment of `bytes` bytes before its last scan.
std::string WithCommentBeforeLastScan(const std::string& jpeg, size_t bytes) {
  const size_t last = jpeg.rfind("\xFF\xDA");
  const std::string length = {char((bytes + 2) >> 8), char((bytes + 2) & 0xFF)};
  return jpeg.substr(0, last) + "\xFF\xFE" + length + std::string(bytes, 'c') + jpeg.substr(last);
}

}  // namespace

// An image is judged by the entries libtiff takes, the first of a tag given twice, and by the
// bytes libtiff reads of each tile or strip: a byte count it estimates where there is none for a
// single strip, no more than it reads of a count beyond what a tile decodes to, and every part
// read as often as it is named, however few bytes the file gives them.
TEST(TiffJpegParts, ImagesAreJudgedByWhatLibtiffReads) {
  const HostilePictures::JpegParts baseline = HostilePictures::GreyJpegParts(16, 16);
  const std::string oneScanMore = ScansOf(kMostTiffJpegScans + 1);
  const std::string manyScanStrip = HostilePictures::ProgressiveJpegOfScans(64, 48, 98);
  constexpr int64_t kMegabyte = 1 << 20;
  // A 64 x 64 page in 16 x 16 tiles, every offset naming one copy of the part.
  const auto tiles = [](const std::string& part, const std::string& tables = {}) { return JpegTiffPage{64, 64, {16, 16}, part, tables, true}; };
  const auto oneStrip = [&manyScanStrip] { return JpegTiffPage{64, 48, {0, 48}, manyScanStrip, ""}; };
  const auto with = [](JpegTiffPage page, auto change) {
    change(page);
    return page;
  };
  // A 16 x 16 tile of a scan more than a TIFF's may have, the last after a comment beyond what
  // libtiff reads of a byte count over a megabyte: 10 times the 256 bytes it decodes to and 4 KB.
  const JpegTiffPage lastScanFar{16, 16, {16, 16}, WithCommentBeforeLastScan(oneScanMore, 8000), ""};
  const struct {
    const char* what;
    std::string bytes;
    bool held;
  } cases[] = {
      {"tiles of a scan more, a second Compression entry saying none", JpegTiffBytes({with(tiles(oneScanMore), [](auto& p) { p.compressionAgain = 1; })}), false},
      {"the same, big-endian", JpegTiffBytes({with(tiles(oneScanMore), [](auto& p) { p.compressionAgain = 1; })}, true), false},
      {"tiles of a scan more, said to be uncompressed, then JPEG",
       JpegTiffBytes({with(tiles(oneScanMore), [](auto& p) { p.compression = 1, p.compressionAgain = 7; })}), true},
      {"tiles of a scan more, a second TileOffsets naming baseline tiles",
       JpegTiffBytes({with(tiles(oneScanMore, baseline.tables), [&](auto& p) { p.partAgain = baseline.image; })}), false},
      {"baseline tiles, a second TileOffsets naming tiles of a scan more",
       JpegTiffBytes({with(tiles(baseline.image, baseline.tables), [&](auto& p) { p.partAgain = oneScanMore; })}), true},
      {"one strip of 99 scans without byte counts", JpegTiffBytes({with(oneStrip(), [](auto& p) { p.withoutByteCounts = true; })}), false},
      {"the same, big-endian", JpegTiffBytes({with(oneStrip(), [](auto& p) { p.withoutByteCounts = true; })}, true), false},
      {"one strip of 99 scans whose byte count is 0", JpegTiffBytes({with(oneStrip(), [](auto& p) { p.claimedLength = 0; })}), false},
      {"the same in the old style", JpegTiffBytes({with(oneStrip(), [](auto& p) { p.claimedLength = 0, p.compression = 6; })}), false},
      {"strips of 99 scans without byte counts, which libtiff does not read",
       JpegTiffBytes({with(Striped(HostilePictures::ProgressiveJpegOfScans(64, 8, 98)), [](auto& p) { p.withoutByteCounts = true; })}), true},
      {"baseline tiles whose byte counts claim a megabyte, all naming one tile",
       JpegTiffBytes({with(tiles(baseline.image, baseline.tables), [](auto& p) { p.claimedLength = kMegabyte; })}), false},
      {"the same with true byte counts", JpegTiffBytes({tiles(baseline.image, baseline.tables)}), true},
      {"baseline tiles whose byte counts run on 64 bytes into the next",
       JpegTiffBytes({with(Tiled(baseline.image, baseline.tables), [&](auto& p) { p.claimedLength = static_cast<int64_t>(baseline.image.size() + 64); })}),
       true},
      {"a tile whose last scan lies in the megabyte its count claims", JpegTiffBytes({with(lastScanFar, [](auto& p) { p.claimedLength = kMegabyte; })}),
       false},
      {"the same whose count claims a byte more, of which libtiff reads 6,656",
       JpegTiffBytes({with(lastScanFar, [](auto& p) { p.claimedLength = kMegabyte + 1; })}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Held(c.bytes), c.held);
  }
}
