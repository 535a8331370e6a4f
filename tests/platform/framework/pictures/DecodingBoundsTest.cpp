#include <gtest/gtest.h>

#include <QBuffer>

#include <algorithm>
#include <string>
#include <vector>

#include "HostilePictures.h"
#include "ImageBytes.h"
#include "ImageClaims.h"
#include "ImageFile.h"
#include "JpegScans.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "PictureFixtures.h"
#include "TiffJpegParts.h"

using namespace PictureFixtures;

namespace {

bool Held(const std::string& bytes) {
  ImageBytes held(bytes);
  return ImageClaims::Held(held, ImageClaims::Reach::Whole);
}

// A picture file's bytes and what reading them gives: the picture's size and top left pixel, or
// nothing (an empty size).
struct Expected {
  const char* what;
  const char* name;
  std::string bytes;
  QSize size;
  QRgb topLeft = 0;
};

// Read from a file and, where `embedded`, from a document's bytes, the bytes give the expected
// picture, or none.
void ExpectRead(const Expected& c, bool embedded = true) {
  SCOPED_TRACE(c.what);
  EXPECT_EQ(Held(c.bytes), c.size.isValid());
  Folder folder;
  WriteBytes(folder.Path(c.name), c.bytes);
  const QImage fromFile = ImageFile::Read(QString::fromStdString(folder.Path(c.name)), 0);
  const std::shared_ptr<Picture> fromBytes = embedded ? BinaryStringtoPictureZRK(c.bytes) : nullptr;
  EXPECT_EQ(fromFile.isNull() ? QSize() : fromFile.size(), c.size);
  if (embedded) {
    EXPECT_EQ(fromBytes ? QSize(fromBytes->Width(), fromBytes->Height()) : QSize(), c.size);
  }
  // JPEG's loss aside.
  constexpr int kTolerance = 8;
  if (!fromFile.isNull()) {
    EXPECT_TRUE(SameColour(fromFile.pixel(0, 0), c.topLeft, kTolerance));
  }
  if (fromBytes) {
    EXPECT_TRUE(SameColour(PixelOf(fromBytes, 0, 0), c.topLeft, kTolerance));
  }
}


// The BMP with its pixel offset (bytes 10 to 13) set to `at`.
std::string WithPixelsAt(std::string bmp, uint32_t at) { return bmp.replace(10, 4, HostilePictures::Little32(at)); }

constexpr QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255);

}  // namespace

// A BMP's rows are read from where its header says they start: an OS/2 bitmap stored top down
// (a negative height) reads with its first row on top; rows after a gap read from the gap's end,
// and need their bytes from there; a pixel offset past the end of the file is refused.
TEST(DecodingBounds, BmpRowsAreReadFromWhereTheHeaderSaysTheyStart) {
  // Two rows of two pixels, 24 bits (blue, green, red), each padded to 8 bytes.
  const std::string red = std::string("\0\0\xff\0\0\xff", 6) + std::string(2, '\0');
  const std::string blue = std::string("\xff\0\0\xff\0\0", 6) + std::string(2, '\0');
  const std::string redFirst = red + blue;
  const std::string greys = [] {
    std::string palette;
    for (int level = 0; level < 256; ++level) palette += std::string(3, static_cast<char>(level)) + '\0';
    return palette;
  }();
  // Two rows of two palette indices, each padded to 4 bytes: the bottom row first.
  const std::string indices = std::string("\x10\x20\0\0\x30\x40\0\0", 8);
  const std::string bmp24 = HostilePictures::BmpBytes(2, 2, 24, 0, "", redFirst);
  const std::string gap(16, '\x77');
  const std::string afterAGap = WithPixelsAt(HostilePictures::BmpBytes(2, 2, 24, 0, "", gap + redFirst), 54 + 16);
  const Expected cases[] = {
      {"an OS/2 bitmap stored top down", "top-down.bmp", HostilePictures::Os2BmpBytes(2, -2, redFirst), QSize(2, 2), kRed},
      {"an OS/2 bitmap stored bottom up", "bottom-up.bmp", HostilePictures::Os2BmpBytes(2, 2, redFirst), QSize(2, 2), kBlue},
      {"a 24-bit BMP", "plain.bmp", bmp24, QSize(2, 2), kBlue},
      {"a 24-bit BMP stored top down", "plain-top-down.bmp", HostilePictures::BmpBytes(2, -2, 24, 0, "", redFirst), QSize(2, 2), kRed},
      {"an 8-bit BMP of a palette", "palette.bmp", HostilePictures::BmpBytes(2, 2, 8, 0, greys, indices), QSize(2, 2), qRgb(0x30, 0x30, 0x30)},
      {"a BMP whose rows follow a gap after the headers", "gap.bmp", afterAGap, QSize(2, 2), kBlue},
      {"a BMP whose rows, after a gap, end short", "gap-short.bmp", afterAGap.substr(0, afterAGap.size() - 4), QSize()},
      {"a BMP whose pixel offset is past the end of the file", "offset-beyond.bmp", WithPixelsAt(bmp24, 4096), QSize()},
      {"a run-length BMP whose pixel offset is past the end of the file", "runs-beyond.bmp",
       WithPixelsAt(HostilePictures::BmpBytes(2, 2, 8, 1, greys, std::string("\0\x01", 2)), 4096), QSize()},
  };
  for (const Expected& c : cases) ExpectRead(c);
}

// A JPEG of more scans than the limit is refused before it is decoded, its header too; up to the
// limit, and as encoders write progressive pictures, it reads.
TEST(DecodingBounds, JpegsOfMoreScansThanTheLimitAreRefused) {
  const QRgb grey = qRgb(128, 128, 128);
  const std::string tooMany = HostilePictures::ProgressiveJpegOfScans(64, kMostJpegScans);
  // libjpeg passes over bytes between a scan's data and the next marker, with a warning.
  std::string withStrayBytes = tooMany;
  withStrayBytes.insert(withStrayBytes.find("\xFF\xDA", withStrayBytes.find("\xFF\xDA") + 2), "stray");
  const Expected cases[] = {
      {"a progressive JPEG of one scan", "one.jpg", HostilePictures::ProgressiveJpegOfScans(64, 0), QSize(64, 64), grey},
      {"a progressive JPEG of as many scans as the limit", "limit.jpg", HostilePictures::ProgressiveJpegOfScans(64, kMostJpegScans - 1),
       QSize(64, 64), grey},
      {"a progressive JPEG of one scan more than the limit", "beyond.jpg", tooMany, QSize()},
      {"the same with bytes that belong nowhere before its second scan", "stray.jpg", withStrayBytes, QSize()},
      {"a progressive JPEG as Qt's writer writes it", "qt.jpg", Encoded(Quadrants(64, 48), "jpeg", true), QSize(64, 48), Quadrants(64, 48).pixel(0, 0)},
  };
  for (const Expected& c : cases) ExpectRead(c);
  QByteArray bytes = QByteArray::fromStdString(tooMany);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  EXPECT_FALSE(ImageFile::ReadHeader(buffer).Size.isValid());
}

// A TIFF whose JPEG tiles or strips have more scans than a JPEG may have, or than a TIFF's may
// have, is refused before it is decoded, from a file and from a document's bytes; one as libtiff
// writes it, or of progressive tiles as Qt's writer writes them, reads.
TEST(DecodingBounds, TiffsOfJpegTilesATiffMayNotHoldAreRefused) {
  using HostilePictures::JpegTiffBytes;
  const HostilePictures::JpegParts baseline = HostilePictures::GreyJpegParts(16, 16);
  const HostilePictures::JpegParts progressive = HostilePictures::GreyJpegParts(16, 16, true);
  const std::string manyScans = HostilePictures::ProgressiveJpegOfScans(16, 16, kMostJpegScans);
  const Expected cases[] = {
      {"a TIFF of baseline JPEG tiles", "baseline.tif", JpegTiffBytes({{64, 48, {16, 16}, baseline.image, baseline.tables}}), QSize(64, 48),
       qRgb(128, 128, 128)},
      {"a TIFF of JPEG tiles of more scans than a JPEG may have", "scans.tif", JpegTiffBytes({{64, 48, {16, 16}, manyScans, "", true}}), QSize()},
      {"the same, big-endian", "scans-big.tif", JpegTiffBytes({{64, 48, {16, 16}, manyScans, "", true}}, true), QSize()},
      {"a TIFF of progressive JPEG tiles as Qt's writer writes them", "progressive.tif",
       JpegTiffBytes({{64, 48, {16, 16}, progressive.image, progressive.tables}}), QSize(64, 48), qRgb(128, 128, 128)},
      {"a TIFF of JPEG tiles of more scans than a TIFF's may have", "tiff-scans.tif",
       JpegTiffBytes({{64, 48, {16, 16}, HostilePictures::ProgressiveJpegOfScans(16, 16, kMostTiffJpegScans), ""}}), QSize()},
  };
  for (const Expected& c : cases) ExpectRead(c);
}

// An ICNS icon of more entries than the limit (elements, also in its variant containers, or
// entries of its table of contents) is refused before it is decoded; up to the limit, and as
// Qt's writer writes icon families, it reads.
TEST(DecodingBounds, IcnsIconsOfMoreEntriesThanTheLimitAreRefused) {
  const int most = ImageClaims::kMostIcnsEntries;
  const std::string entry = std::string("ic04") + std::string("\0\0\0\x08", 4);
  std::string contents;
  for (int i = 0; i < most; ++i) contents += entry;
  const std::string tableOfContents = "TOC " + std::string("\0\0", 2) + char((8 + contents.size()) >> 8) + char(8 + contents.size());
  const std::string listing = "icns" + std::string(2, '\0') + char((16 + contents.size()) >> 8) + char(16 + contents.size()) + tableOfContents + contents;
  const Expected cases[] = {
      {"an icon of as many elements as the limit", "limit.icns", HostilePictures::ManyElementIcns(most - 1), QSize(16, 16), qRgb(0, 0, 255)},
      {"an icon of one element more than the limit", "beyond.icns", HostilePictures::ManyElementIcns(most), QSize()},
      {"an icon whose table of contents lists as many entries as the limit", "listing.icns", listing, QSize()},
      {"an icon whose tile holds as many elements as the limit", "tile-limit.icns", HostilePictures::ManyElementIcns(most - 1, "tile"),
       QSize(16, 16), qRgb(0, 0, 255)},
      {"an icon whose tile holds one element more than the limit", "tile-beyond.icns", HostilePictures::ManyElementIcns(most, "tile"), QSize()},
      {"an icon whose odrp holds one element more than the limit", "odrp-beyond.icns", HostilePictures::ManyElementIcns(most, "odrp"), QSize()},
      {"an icon family as Qt's writer writes it", "qt.icns", Encoded(Quadrants(64, 64), "icns"), QSize(64, 64), Quadrants(64, 64).pixel(0, 0)},
  };
  // Qt's ICNS reader tells no size before decoding: a document embeds no such picture.
  for (const Expected& c : cases) ExpectRead(c, false);
}

// The entries of an ICNS icon are counted before its reader is moved to a later image, which
// walks every element: its header, which any image is read through, is refused beyond the limit.
TEST(DecodingBounds, IcnsEntriesAreCountedBeforeTheReaderIsMoved) {
  const int most = ImageClaims::kMostIcnsEntries;
  for (const auto& [elements, held] : {std::pair{most - 1, true}, std::pair{most, false}}) {
    SCOPED_TRACE(elements);
    const std::string icns = HostilePictures::ManyElementIcns(elements);
    ImageBytes bytes(icns);
    for (int index = 0; index < 3; ++index) EXPECT_EQ(ImageClaims::Held(bytes, ImageClaims::Reach::Header, index), held);
  }
}

namespace {

constexpr QRgb kGreen = qRgb(30, 160, 60);

// The raw pixels of a 32-bit icon of one colour: red, green, blue and a byte the reader passes
// over, for each pixel.
std::string RawPixels(int pixels, QRgb colour) {
  std::string bytes;
  for (int i = 0; i < pixels; ++i) bytes += {char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour)), '\0'};
  return bytes;
}

// The run lengths of a 32-bit icon of one colour, as icon writers write them: for each channel,
// runs of one value of 130 pixels at most, then the last one or two pixels as values each.
std::string RunsOfOneColour(int pixels, QRgb colour) {
  std::string runs;
  for (const int value : {qRed(colour), qGreen(colour), qBlue(colour)}) {
    for (int left = pixels; left > 0;) {
      int run = std::min(left, 130);
      if (left - run == 1 || left - run == 2) run -= 3;
      if (run >= 3) {
        runs += {char(0x80 + run - 3), char(value)};
      } else {
        run = left;
        runs += char(run - 1) + std::string(static_cast<size_t>(run), char(value));
      }
      left -= run;
    }
  }
  return runs;
}

// An opaque 8-bit mask.
std::string OpaqueMask(int pixels) { return std::string(static_cast<size_t>(pixels), '\xff'); }

// An ICNS icon of the elements, whose header says it ends after the first `counted` of them:
// Qt's reader walks on through the rest, bounding their lengths by nothing.
std::string IcnsEndingBefore(const std::vector<std::string>& elements, size_t counted) {
  std::string within;
  for (size_t i = 0; i < counted; ++i) within += elements[i];
  std::string icon = HostilePictures::IcnsElement("icns", within);
  for (size_t i = counted; i < elements.size(); ++i) icon += elements[i];
  return icon;
}

// An element head of the type claiming `length` bytes of data, without them.
std::string ClaimingHead(const std::string& type, uint32_t length) {
  return HostilePictures::IcnsElement(type, std::string(length, '\0')).substr(0, 8);
}

}  // namespace

// A raw ICNS icon is read from its own bytes: its pixels and its mask's, as many as its size
// takes, each lie in the file, and run lengths draw every pixel before the file ends; one whose
// pixels, or its mask's, a table of contents or an element past the end that the file's header
// gives claims beyond the end, or whose runs end short, is refused before it is decoded (Qt's
// reader reads zeros there a call at a time, or leaves the pixels as memory held them). Raw icons
// as icon writers write them read.
TEST(DecodingBounds, RawIcnsIconsAreReadFromTheirOwnBytes) {
  using HostilePictures::IcnsElement;
  const std::string large = IcnsElement("il32", RawPixels(32 * 32, kGreen));
  const std::string runs = RunsOfOneColour(16 * 16, kGreen);
  const std::string blueShort = runs.substr(0, runs.size() - 2);
  // The blue channel's last run made a run of 128 values, of which the file holds the first.
  const std::string blueBeyond = blueShort + '\x7f' + char(qBlue(kGreen));
  const std::string mono = std::string(128, '\xff') + OpaqueMask(128);
  const Expected cases[] = {
      {"a raw 32-bit icon and its 8-bit mask", "raw.icns", IcnsElement("icns", large + IcnsElement("l8mk", OpaqueMask(32 * 32))), QSize(32, 32),
       kGreen},
      {"a mono icon and its mask in one element", "mono.icns", IcnsElement("icns", IcnsElement("ICN#", mono)), QSize(32, 32), qRgb(0, 0, 0)},
      {"a run-length icon and its mask", "runs.icns",
       IcnsElement("icns", IcnsElement("is32", runs) + IcnsElement("s8mk", OpaqueMask(16 * 16))), QSize(16, 16), kGreen},
      {"a run-length thumbnail after four zero bytes", "thumbnail.icns",
       IcnsElement("icns", IcnsElement("it32", std::string(4, '\0') + RunsOfOneColour(128 * 128, kGreen))), QSize(128, 128), kGreen},
      {"an icon whose table of contents claims a raw 128 x 128 icon in 40 bytes", "claim.icns", HostilePictures::IcnsClaimingRawPixels(128),
       QSize()},
      {"a raw icon claimed past the end that the file's header gives", "beyond.icns", IcnsEndingBefore({ClaimingHead("il32", 4096)}, 0),
       QSize()},
      {"a raw icon whose mask is claimed past the end that the file's header gives", "mask-beyond.icns",
       IcnsEndingBefore({large, ClaimingHead("l8mk", 1024)}, 1), QSize()},
      {"a run-length icon whose runs end before its last pixel", "runs-short.icns",
       IcnsElement("icns", IcnsElement("s8mk", OpaqueMask(16 * 16)) + IcnsElement("is32", blueShort)), QSize()},
      {"a run-length icon whose last run of values runs past the end", "runs-beyond.icns",
       IcnsElement("icns", IcnsElement("s8mk", OpaqueMask(16 * 16)) + IcnsElement("is32", blueBeyond)), QSize()},
  };
  // Qt's ICNS reader tells no size before decoding: a document embeds no such picture.
  for (const Expected& c : cases) ExpectRead(c, false);
}

namespace {

// A JPEG of the picture with `count` segments of the marker after its start, each of 4 bytes.
std::string JpegWithSegments(const QImage& image, char marker, int count) {
  const std::string jpeg = Encoded(image, "jpeg");
  std::string segments;
  for (int i = 0; i < count; ++i) segments += std::string{'\xFF', marker, '\0', '\x06'} + "k: v";
  return jpeg.substr(0, 2) + segments + jpeg.substr(2);
}

}  // namespace

// A JPEG of more comment, APP1 or APP2 segments than the limit (those Qt's decoder has libjpeg
// keep) is refused before it is decoded; up to the limit it reads, and so does one of any number
// of other segments.
TEST(DecodingBounds, JpegsOfMoreKeptSegmentsThanTheLimitAreRefused) {
  const QImage picture = Quadrants(32, 24);
  const QRgb topLeft = picture.pixel(0, 0);
  const int most = kMostJpegKeptSegments;
  const Expected cases[] = {
      {"a JPEG of as many comments as the limit", "comments.jpg", JpegWithSegments(picture, '\xFE', most), QSize(32, 24), topLeft},
      {"a JPEG of one comment more than the limit", "comments-beyond.jpg", JpegWithSegments(picture, '\xFE', most + 1), QSize()},
      {"a JPEG of one APP1 segment more than the limit", "app1-beyond.jpg", JpegWithSegments(picture, '\xE1', most + 1), QSize()},
      {"a JPEG of one APP2 segment more than the limit", "app2-beyond.jpg", JpegWithSegments(picture, '\xE2', most + 1), QSize()},
      {"a JPEG of many more APP5 segments than the limit", "app5.jpg", JpegWithSegments(picture, '\xE5', 4 * most), QSize(32, 24), topLeft},
  };
  for (const Expected& c : cases) ExpectRead(c);
}

namespace {

bool TooManyPartsOverADevice(const std::string& bytes) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  ImageBytes read(buffer, 0);
  return HasTooManyParts(read);
}

bool TooManyPartsInMemory(const std::string& bytes) {
  ImageBytes held(bytes);
  return HasTooManyParts(held);
}

}  // namespace

// A JPEG's scans and segments are counted the same from a device, read a window at a time, as
// from bytes in memory, where a scan's data or bytes that belong nowhere run across windows.
TEST(DecodingBounds, JpegPartsAreCountedTheSameFromADeviceAsInMemory) {
  const std::string tooMany = HostilePictures::ProgressiveJpegOfScans(64, kMostJpegScans);
  std::string strayAcrossWindows = tooMany;
  strayAcrossWindows.insert(strayAcrossWindows.find("\xFF\xDA", strayAcrossWindows.find("\xFF\xDA") + 2), std::string(3 << 20, 'x'));
  const struct {
    const char* what;
    std::string bytes;
    bool tooMany;
  } cases[] = {
      {"a progressive JPEG of 3000 x 3000 as Qt's writer writes it", Encoded(Quadrants(3000, 3000), "jpeg", true), false},
      {"a JPEG of one scan more than the limit", tooMany, true},
      {"the same with 3 MB that belong nowhere before its second scan", strayAcrossWindows, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TooManyPartsInMemory(c.bytes), c.tooMany);
    EXPECT_EQ(TooManyPartsOverADevice(c.bytes), c.tooMany);
  }
}
