#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>

#include "HostilePictures.h"
#include "ImageFile.h"
#include "PeakMemory.h"
#include "PipeWriter.h"
#include "PictureFixtures.h"

using namespace PictureFixtures;

// A picture that comes through a named pipe, which cannot be read twice, is checked and read as a
// file is: a sound one is read (a TGA too, whose reader looks at its end first), a damaged one
// refused.
TEST(ImageFile, APictureThroughAPipeIsCheckedAndRead) {
  const struct {
    const char* what;
    const char* name;
    std::string bytes;
    QSize size;  // of a null image, 0 x 0: refused
  } cases[] = {
      {"a sound PNG", "sound.png", Encoded(Quadrants(40, 30), "png"), QSize(40, 30)},
      {"a sound TGA", "sound.tga", HostilePictures::TgaBytes(30, 20, std::string(30 * 20 * 4, '\x7f')), QSize(30, 20)},
      {"a PNG whose text chunk claims 2 GiB past its end", "damaged.png", HostilePictures::PngWithATextChunkBeyondItsEnd(), QSize(0, 0)},
      {"a TGA of 2000 x 2000 without its pixels", "damaged.tga", HostilePictures::TgaBytes(2000, 2000, ""), QSize(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    PipeWriter writer(folder.Path(c.name), c.bytes);
    EXPECT_EQ(ImageFile::Read(QString::fromStdString(folder.Path(c.name)), 0).size(), c.size);
  }
}

// What comes through a pipe is held once, never copied while it grows: more than 256 MB costs
// those 256 MB (and the eighth of them that the address sanitizer keeps beside them) and no
// more before it is found too large.
TEST(ImageFile, APipeCostsWhatItHolds) {
  constexpr double kHeldMB = 256;
  Folder folder;
  PipeWriter writer(folder.Path("large.bmp"), std::string((256 + 44) << 20, 'B'));
  const PeakMemory peak;
  EXPECT_TRUE(ImageFile::Read(QString::fromStdString(folder.Path("large.bmp")), 0).isNull());
  EXPECT_LT(peak.RiseMB(), kHeldMB + 40);
}

// A picture read from a file costs its pixels and no copy of the file: the file is checked and
// decoded where it lies.
TEST(ImageFile, AFileIsNotHeldWhileItIsDecoded) {
  constexpr int kSide = 3000;
  QImage image(kSide, kSide, QImage::Format_RGB888);
  image.fill(QColor(30, 160, 60));
  Folder folder;
  WriteBytes(folder.Path("large.bmp"), Encoded(image, "bmp"));
  image = QImage();
  const double pixelsMB = 4.0 * kSide * kSide / (1 << 20);
  const double fileMB = 3.0 * kSide * kSide / (1 << 20);
  const PeakMemory peak;
  const QImage read = ImageFile::Read(QString::fromStdString(folder.Path("large.bmp")), 0);
  EXPECT_EQ(read.size(), QSize(kSide, kSide));
  EXPECT_LT(peak.RiseMB(), pixelsMB + fileMB / 2);
}

namespace {

// A zlib stream of `bytes` bytes of text that compresses to a thousandth of that.
std::string Deflated(size_t bytes) { return qCompress(QByteArray(static_cast<qsizetype>(bytes), 'x'), 9).mid(4).toStdString(); }

std::string Repeated(const std::string& chunk, int count) {
  std::string chunks;
  for (int i = 0; i < count; ++i) chunks += chunk;
  return chunks;
}

// The PNG with the chunks before its image data, just after its header.
std::string WithChunksBeforeItsData(const std::string& png, const std::string& chunks) {
  constexpr size_t kHeaderEnd = 8 + 25;
  return png.substr(0, kHeaderEnd) + chunks + png.substr(kHeaderEnd);
}

// An icon of one entry: the PNG of width x height.
std::string IconOf(const std::string& png, int width, int height) {
  const auto little32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  return std::string("\0\0\x01\0\x01\0", 6) + char(width) + char(height) + std::string("\0\0\x01\0\x20\0", 6) +
         little32(static_cast<uint32_t>(png.size())) + little32(22) + png;
}

// An Apple icon of one 128 x 128 element: the PNG.
std::string AppleIconOf(const std::string& png) {
  const auto big32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  const auto element = static_cast<uint32_t>(8 + png.size());
  return "icns" + big32(8 + element) + "ic07" + big32(element) + png;
}

}  // namespace

// A PNG's text chunks, which libpng would inflate into the image's text (which the program never
// shows), are hidden from the decoder: the picture is its plain twin's, without their text, and
// reading it hardly raises the peak memory, from a file (also the PNG of an icon or an Apple icon)
// and from a document's bytes, which stay as they were.
TEST(ImageFile, APngsTextIsNotInflated) {
  constexpr size_t kInflated = 7'900'000;  // libpng inflates up to 8 MB a chunk
  constexpr double kMostRiseMB = 20;
  const std::string plain = Encoded(Quadrants(100, 100), "png");
  const std::string plainIcon = Encoded(Quadrants(128, 128), "png");
  const std::string zText = HostilePictures::Chunk("zTXt", std::string("Comment\0\0", 9) + Deflated(kInflated));
  const std::string iText = HostilePictures::Chunk("iTXt", std::string("Comment\0\x01\0\0\0", 12) + Deflated(kInflated));
  const std::string text = HostilePictures::Chunk("tEXt", std::string("Comment\0", 8) + std::string(200, 't'));
  const struct {
    const char* what;
    const char* name;
    std::string bytes;
    const std::string& twin;  // the same PNG without text
  } cases[] = {
      {"5 zTXt chunks after the image data", "text.png", HostilePictures::PngWithChunksBeforeItsEnd(plain, Repeated(zText, 5)), plain},
      {"5 zTXt chunks before the image data", "text.png", WithChunksBeforeItsData(plain, Repeated(zText, 5)), plain},
      {"5 compressed iTXt chunks", "text.png", HostilePictures::PngWithChunksBeforeItsEnd(plain, Repeated(iText, 5)), plain},
      {"20,000 tEXt chunks", "text.png", HostilePictures::PngWithChunksBeforeItsEnd(plain, Repeated(text, 20'000)), plain},
      {"an icon whose PNG has 5 zTXt chunks", "text.ico", IconOf(WithChunksBeforeItsData(plain, Repeated(zText, 5)), 100, 100), plain},
      {"an Apple icon whose PNG has 5 zTXt chunks", "text.icns", AppleIconOf(WithChunksBeforeItsData(plainIcon, Repeated(zText, 5))), plainIcon},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage twin = QImage::fromData(QByteArray::fromStdString(c.twin)).convertToFormat(QImage::Format_ARGB32);
    Folder folder;
    WriteBytes(folder.Path(c.name), c.bytes);
    const PeakMemory peak;
    const QImage fromFile = ImageFile::Read(QString::fromStdString(folder.Path(c.name)), 0);
    EXPECT_LT(peak.RiseMB(), kMostRiseMB);
    EXPECT_EQ(fromFile.convertToFormat(QImage::Format_ARGB32), twin);
    EXPECT_FALSE(fromFile.textKeys().contains("Comment"));
    QByteArray bytes = QByteArray::fromStdString(c.bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QByteArray format;
    const PeakMemory bytesPeak;
    const QImage fromBytes = ImageFile::Read(buffer, format);
    EXPECT_LT(bytesPeak.RiseMB(), kMostRiseMB);
    EXPECT_EQ(fromBytes.convertToFormat(QImage::Format_ARGB32), twin);
    EXPECT_EQ(bytes.toStdString(), c.bytes);
  }
}

namespace {

// A picture of noise, whose PNG is larger than what a decoder's device reads ahead.
QImage Noise(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  uint32_t value = 7;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) image.setPixel(x, y, (value = value * 1103515245u + 12345u) >> 8);
  return image;
}

}  // namespace

// A file rewritten in place while it is open, between the questions asked of it, is checked
// again before its new bytes are decoded: a PNG found plain, then given ten text chunks that
// inflate, has them hidden as they would have been at first, and its picture is its plain twin's.
TEST(ImageFile, AFileRewrittenAfterItWasCheckedIsCheckedAgain) {
  const std::string plain = Encoded(Noise(200), "png");
  const std::string zText = HostilePictures::Chunk("zTXt", std::string("Comment\0\0", 9) + Deflated(7'900'000));
  Folder folder;
  const std::string path = folder.Path("rewritten.png");
  WriteBytes(path, plain);
  ImageFile::Opened opened(QString::fromStdString(path));
  ASSERT_EQ(opened.Size(0), QSize(200, 200));
  WriteBytes(path, HostilePictures::PngWithChunksBeforeItsEnd(plain, Repeated(zText, 10)));
  const PeakMemory peak;
  const QImage read = opened.Read(0);
  EXPECT_LT(peak.RiseMB(), 20);
  EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), QImage::fromData(QByteArray::fromStdString(plain)).convertToFormat(QImage::Format_ARGB32));
  EXPECT_FALSE(read.textKeys().contains("Comment"));
}

namespace {

// An uncompressed true-colour TGA of width x height at `depth` bits, without an identification,
// with the footer of TGA 2.0: its first bytes, 0, 0, 2, 0, are also an icon's.
std::string TgaWithAFooter(int width, int height, int depth) {
  const auto little16 = [](int v) { return std::string{char(v), char(v >> 8)}; };
  const std::string header = std::string("\0\0\x02", 3) + std::string(9, '\0') + little16(width) + little16(height) + char(depth) + '\0';
  const std::string pixels(static_cast<size_t>(width * height * depth / 8), '\x5a');
  return header + pixels + std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
}

}  // namespace

// A file whose name gives a format whose reader accepts it is read in that format first, as Qt
// reads a file named to it: a TGA that content alone gives to no reader is read, counted and sized.
TEST(ImageFile, AFileIsReadInTheFormatItsNameGivesFirst) {
  for (const int depth : {16, 24, 32}) {
    SCOPED_TRACE(depth);
    Folder folder;
    const std::string path = folder.Path("footer.tga");
    WriteBytes(path, TgaWithAFooter(64, 48, depth));
    ImageFile::Opened opened(QString::fromStdString(path));
    EXPECT_EQ(opened.Count(), 1);
    EXPECT_EQ(opened.Size(0), QSize(64, 48));
    EXPECT_EQ(opened.Read(0).size(), QSize(64, 48));
  }
}
