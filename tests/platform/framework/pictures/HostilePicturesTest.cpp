#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

#include <limits>

#include "HostilePictures.h"
#include "ImageBytes.h"
#include "ImageClaims.h"
#include "ImageFile.h"
#include "PaintSurface.h"
#include "MemoryHeadroom.h"
#include "PeakMemory.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "PictureFixtures.h"
#include "QTGraphicsImporterZRK.h"
#include "RuntimeException.h"

using namespace PictureFixtures;
using ImageClaims::Reach;

namespace {

// What reading a few dozen bytes may raise the peak memory by: the claims cost gigabytes.
constexpr double kMostRiseMB = 100;

bool Held(const std::string& bytes, Reach reach) {
  ImageBytes held(bytes);
  return ImageClaims::Held(held, reach);
}

QImage OneColour(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(30, 160, 60));
  return image;
}

// A GIF of the frame on a logical screen of width x height.
std::string GifOnAScreen(const QImage& frame, uint16_t width, uint16_t height) {
  std::string gif = GifBytes({frame});
  gif.replace(6, 4, std::string{char(width & 0xff), char(width >> 8), char(height & 0xff), char(height >> 8)});
  return gif;
}

std::string PathOf(const Folder& folder, const char* name, const std::string& bytes) {
  WriteBytes(folder.Path(name), bytes);
  return folder.Path(name);
}

QSize SizeOf(const std::shared_ptr<Picture>& picture) { return picture ? QSize(picture->Width(), picture->Height()) : QSize(); }

struct Sized {
  const char* what;
  const char* name;
  std::string bytes;
  int width, height;
};

// Well-formed pictures of a size their frames do not cover: as encoders write them.
std::vector<Sized> CanvasesBeyondTheirFrames() {
  const std::string png = Encoded(Quadrants(40, 30), "png");
  return {
      {"a GIF of a 400 x 400 frame on a 5000 x 5000 screen", "page.gif", GifOnAScreen(Quadrants(400, 400), 5000, 5000), 5000, 5000},
      {"a GIF of a 1 x 1 frame on a 3000 x 2000 screen", "dot.gif", GifOnAScreen(OneColour(1, 1), 3000, 2000), 3000, 2000},
      {"an MNG of a 3000 x 3000 frame holding a 10 x 10 image", "dot.mng",
       HostilePictures::MngOfPng(3000, 3000, Encoded(Quadrants(10, 10), "png")), 3000, 3000},
      {"an animated WebP of a 3000 x 2000 canvas whose first frame is 16 x 16", "frame.webp",
       HostilePictures::WebpAnimation(3000, 2000, Quadrants(16, 16)), 3000, 2000},
      {"a PNG whose file ends inside its end chunk's checksum", "cut.png", png.substr(0, png.size() - 2), 40, 30},
      {"a GIF of a 40 x 30 frame on a screen 0 wide and 3000 high: as wide as the frame", "narrow.gif",
       GifOnAScreen(Quadrants(40, 30), 0, 3000), 40, 3000},
  };
}

}  // namespace

// A picture whose canvas its frames do not cover, or that ends inside the checksum of its end
// chunk, is well-formed: read from a file at its size, its count and size told first, and from a
// document's bytes.
TEST(HostilePictures, WellFormedPicturesAreReadAtTheirSize) {
  for (const Sized& c : CanvasesBeyondTheirFrames()) {
    SCOPED_TRACE(c.what);
    Folder folder;
    const QString path = QString::fromStdString(PathOf(folder, c.name, c.bytes));
    EXPECT_EQ(ImageFile::Count(path), 1);
    EXPECT_EQ(ImageFile::Size(path, 0), QSize(c.width, c.height));
    EXPECT_EQ(ImageFile::Read(path, 0).size(), QSize(c.width, c.height));
    EXPECT_EQ(SizeOf(BinaryStringtoPictureZRK(c.bytes)), QSize(c.width, c.height));
  }
}

namespace {

// Memory that a decoder takes from the heap and leaves as it finds it shows as this pattern: the
// heap is left holding it, over a block as large as the image.
void LeaveTheHeapHolding(size_t bytes) {
  for (int round = 0; round < 4; ++round) {
    std::vector<char> pattern(bytes, '\x55');
    EXPECT_EQ(pattern.back(), '\x55');
  }
}

// The pixels of the image outside `frame` that are not clear.
int UnclearPixelsOutside(const QImage& image, QRect frame) {
  int unclear = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!frame.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) ++unclear;
  return unclear;
}

}  // namespace

// An animated WebP whose flags say that no frame has alpha, and whose first frame covers part of
// its canvas, shows the rest of the canvas clear, never memory that its decoder left unset: read
// from a file and from a document's bytes.
TEST(HostilePictures, WhatTheFirstFrameOfAnAnimationLeavesIsClear) {
  std::string webp = HostilePictures::WebpAnimation(300, 200, Quadrants(16, 16));
  constexpr size_t kFlags = 20;
  constexpr char kAlpha = 0x10;
  webp[kFlags] = static_cast<char>(webp[kFlags] & ~kAlpha);
  Folder folder;
  const QString path = QString::fromStdString(PathOf(folder, "opaque.webp", webp));
  const QRect frame(0, 0, 16, 16);
  LeaveTheHeapHolding(300 * 200 * 4);
  const QImage fromFile = ImageFile::Read(path, 0);
  ASSERT_EQ(fromFile.size(), QSize(300, 200));
  EXPECT_EQ(UnclearPixelsOutside(fromFile, frame), 0);
  EXPECT_EQ(fromFile.pixel(0, 0), Quadrants(16, 16).pixel(0, 0));
  QByteArray bytes = QByteArray::fromStdString(webp);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QByteArray format;
  LeaveTheHeapHolding(300 * 200 * 4);
  const QImage fromBytes = ImageFile::Read(buffer, format);
  ASSERT_EQ(fromBytes.size(), QSize(300, 200));
  EXPECT_EQ(UnclearPixelsOutside(fromBytes, frame), 0);
}

// The count and size of a picture whose reader fills a canvas to tell them (an animated WebP, an
// MNG) are told from its header, without the canvas: a file of a hundred bytes claiming 100
// megapixels costs no more than its header.
TEST(HostilePictures, CountAndSizeCostNoCanvas) {
  const Sized cases[] = {
      {"an animated WebP canvas of 10000 x 10000 with an alpha channel", "canvas.webp",
       HostilePictures::WebpAnimation(10000, 10000, OneColour(1, 1)), 10000, 10000},
      {"an MNG header of 10000 x 10000", "header.mng", HostilePictures::MngOfPng(10000, 10000, Encoded(OneColour(1, 1), "png")), 10000, 10000},
      {"a GIF screen of 10000 x 10000 around a 1 x 1 frame", "screen.gif", GifOnAScreen(OneColour(1, 1), 10000, 10000), 10000, 10000},
  };
  for (const Sized& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    const QString path = QString::fromStdString(PathOf(folder, c.name, c.bytes));
    const PeakMemory peak;
    EXPECT_EQ(ImageFile::Count(path), 1);
    EXPECT_EQ(ImageFile::Size(path, 0), QSize(c.width, c.height));
    EXPECT_LT(peak.RiseMB(), kMostRiseMB);
  }
}

// A canvas beyond the pixel budget is refused as such before a decoder fills it, however few
// bytes claim it.
TEST(HostilePictures, ACanvasBeyondTheBudgetIsRefusedBeforeItIsFilled) {
  const Sized cases[] = {
      {"a GIF screen of 16000 x 16000 around a 1 x 1 frame", "screen.gif", GifOnAScreen(OneColour(1, 1), 16000, 16000), 16000, 16000},
      {"an MNG header of 20000 x 20000", "header.mng", HostilePictures::MngOfPng(20000, 20000, Encoded(OneColour(1, 1), "png")), 20000, 20000},
      {"an MNG header of 0xffffffff x 0xffffffff", "largest.mng", HostilePictures::MngOfPng(0xffffffff, 0xffffffff, Encoded(OneColour(1, 1), "png")), 0, 0},
      {"an animated WebP canvas of 16000 x 16000", "canvas.webp", HostilePictures::WebpAnimation(16000, 16000, OneColour(1, 1)), 16000, 16000},
  };
  for (const Sized& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    const QString path = QString::fromStdString(PathOf(folder, c.name, c.bytes));
    const PeakMemory peak;
    EXPECT_THROW(ImageFile::Read(path, 0), OutOfMemoryException);
    EXPECT_THROW(BinaryStringtoPictureZRK(c.bytes), OutOfMemoryException);
    EXPECT_LT(peak.RiseMB(), kMostRiseMB);
  }
}

// Each damaged picture, whose structure claims more than its bytes hold, is refused before a
// decoder pays for the claim: read from a file or from a document's bytes, it gives no picture,
// and the peak memory hardly rises.
TEST(HostilePictures, AreRefusedBeforeDecodingWithoutWhatTheyClaim) {
  for (const HostilePictures::Case& c : HostilePictures::Cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Held(c.bytes, Reach::Whole));
    Folder folder;
    WriteBytes(folder.Path(c.name), c.bytes);
    const PeakMemory peak;
    EXPECT_TRUE(ImageFile::Read(QString::fromStdString(folder.Path(c.name)), 0).isNull());
    EXPECT_FALSE(BinaryStringtoPictureZRK(c.bytes));
    EXPECT_LT(peak.RiseMB(), kMostRiseMB);
  }
}

// A header is checked as far as reading it goes: a PNG whose image data is cut short, or whose
// chunk after the data claims too much, still tells its size (a document's picture whose data
// does not decode stays such a picture), while one whose chunk before the data claims too much
// does not.
TEST(HostilePictures, AHeaderIsCheckedAsFarAsReadingItGoes) {
  const std::string png = Encoded(Quadrants(40, 30), "png");
  const std::string cut = png.substr(0, png.size() / 2);
  const struct {
    const char* what;
    std::string bytes;
    bool headerHeld;
  } cases[] = {
      {"cut short in its data", cut, true},
      {"a text chunk after the data claiming 2 GiB", HostilePictures::PngWithATextChunkBeyondItsEnd(), true},
      {"a text chunk before the data claiming 2 GiB", HostilePictures::PngWithATextChunkBeforeItsData(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Held(c.bytes, Reach::Header), c.headerHeld);
    EXPECT_FALSE(Held(c.bytes, Reach::Whole));
    QByteArray data = QByteArray::fromStdString(c.bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(ImageFile::ReadHeader(buffer).Size.isValid(), c.headerHeld);
  }
  EXPECT_EQ(HostilePictures::PngWithATextChunkBeyondItsEnd().size(), 78u);
  EXPECT_TRUE(Held(png, Reach::Whole));
}

// Pictures that claim many pixels in few bytes and hold them (one colour, run lengths, a canvas
// larger than its frames) still read.
TEST(HostilePictures, SoundPicturesClaimingMuchInFewBytesStillRead) {
  const std::string palette(256 * 4, '\x40');
  const std::string endOfBitmap("\0\x01", 2);
  const struct {
    const char* what;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"a PNG of one colour", Encoded(OneColour(2500, 2000), "png"), 2500, 2000},
      {"a GIF screen larger than its frame", GifOnAScreen(Quadrants(100, 100), 2500, 2000), 2500, 2000},
      {"an animated WebP whose first frame covers its canvas", HostilePictures::WebpAnimation(2500, 2000, OneColour(2500, 2000)), 2500, 2000},
      {"a run-length BMP that ends at once", HostilePictures::BmpBytes(2500, 2000, 8, 1, palette, endOfBitmap), 2500, 2000},
      {"an uncompressed BMP with all its rows", Encoded(Quadrants(41, 20), "bmp"), 41, 20},
      {"a TGA with all its pixels", HostilePictures::TgaBytes(30, 20, std::string(30 * 20 * 4, '\x7f')), 30, 20},
      {"an icon of PNG entries", IcoBytes(Quadrants(40, 20), 3), 40, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Held(c.bytes, Reach::Whole));
    const std::shared_ptr<Picture> picture = BinaryStringtoPictureZRK(c.bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Height(), c.height);
  }
}

// The well-formed pictures that the benchmark sets beside those that claim a size are read as
// one colour all over, at their size: GIF codes through a cleared table, WebP codes that take no
// bit.
TEST(HostilePictures, TheWellFormedTwinsOfTheBenchmarkAreOneColourAllOver) {
  const QRgb colour = qRgb(30, 160, 60);
  const Sized cases[] = {
      {"a GIF", "one.gif", HostilePictures::OneColourGif(3000, 3000), 3000, 3000},
      {"a lossless WebP", "one.webp", HostilePictures::OneColourWebp(300, 200), 300, 200},
      {"an animated WebP", "animated.webp",
       HostilePictures::WebpAnimation(300, 200, 300, 200, HostilePictures::OneColourWebp(300, 200).substr(12)), 300, 200},
  };
  for (const Sized& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    const QImage image = ImageFile::Read(QString::fromStdString(PathOf(folder, c.name, c.bytes)), 0);
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    if (image.size() != QSize(c.width, c.height)) continue;
    for (const QPoint at : {QPoint(0, 0), QPoint(c.width - 1, c.height - 1), QPoint(c.width / 2, c.height / 3)})
      EXPECT_EQ(image.pixel(at), colour);
  }
}

namespace {

// The image that Qt's decoder alone makes of the bytes.
QImage DecodedByQt(const std::string& bytes) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer).read();
}

// What reading the file's first image gives: its size and top left pixel, nothing, or a refusal
// for want of memory.
std::string ReadingOf(const QString& path) {
  try {
    const QImage image = ImageFile::Read(path, 0);
    if (image.isNull()) return "nothing";
    return std::to_string(image.width()) + " x " + std::to_string(image.height()) + ", " + std::to_string(image.pixel(0, 0));
  } catch (const OutOfMemoryException&) {
    return "not enough memory";
  }
}

}  // namespace

// Qt's GIF decoder goes through every pixel that a frame's data draws, outside the screen too: a
// frame whose pixels, or whose data's, are beyond the pixel budget is refused as such before it
// is decoded, however small the screen; the images before it still read.
TEST(HostilePictures, AGifFrameBeyondTheBudgetIsRefusedWhateverItsScreen) {
  using HostilePictures::GifFrame;
  const struct {
    const char* what;
    std::string bytes;
    int refusedFrom;
  } cases[] = {
      {"a frame of 11000 x 11000 on a screen of 100 x 100", HostilePictures::GifOfFrames(100, 100, {{0, 0, 11000, 11000}}), 0},
      {"a 1 x 1 frame whose data draws 121 megapixels", HostilePictures::GifOfFrames(100, 100, {{0, 0, 1, 1, 121'000'000}}), 0},
      {"a 100 x 100 frame whose data draws 121 megapixels", HostilePictures::GifOfFrames(100, 100, {{0, 0, 100, 100, 121'000'000}}), 0},
      {"an interlaced frame of 65535 x 2000", HostilePictures::GifOfFrames(100, 100, {{0, 0, 65535, 2000, -1, true}}), 0},
      {"a second frame of 11000 x 11000", HostilePictures::GifOfFrames(100, 100, {{0, 0, 100, 100}, {0, 0, 11000, 11000}}), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    const QString path = QString::fromStdString(PathOf(folder, "frame.gif", c.bytes));
    const PeakMemory peak;
    if (c.refusedFrom > 0) {
      EXPECT_EQ(ImageFile::Read(path, 0).size(), QSize(100, 100));
    } else {
      EXPECT_THROW(BinaryStringtoPictureZRK(c.bytes), OutOfMemoryException);
    }
    EXPECT_THROW(ImageFile::Read(path, c.refusedFrom), OutOfMemoryException);
    EXPECT_LT(peak.RiseMB(), kMostRiseMB);
  }
}

// A GIF frame within the budget reads as Qt's decoder draws it, where it lies on the screen and
// whatever its data draws beyond it.
TEST(HostilePictures, AGifFrameWithinTheBudgetReadsAsItsDecoderDrawsIt) {
  using HostilePictures::GifFrame;
  const struct {
    const char* what;
    std::vector<GifFrame> frames;
  } cases[] = {
      {"a 40 x 30 frame inside the screen", {{10, 20, 40, 30}}},
      {"a 3000 x 3000 frame", {{0, 0, 3000, 3000}}},
      {"a 50 x 50 frame far outside the screen", {{20000, 20000, 50, 50}}},
      {"a 40 x 30 frame whose data draws 20 rows more", {{10, 20, 40, 30, 40 * 50}}},
      {"an interlaced frame reaching past the screen", {{50, 50, 200, 100, -1, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string gif = HostilePictures::GifOfFrames(100, 100, c.frames);
    Folder folder;
    const QImage read = ImageFile::Read(QString::fromStdString(PathOf(folder, "frame.gif", gif)), 0);
    ASSERT_EQ(read.size(), QSize(100, 100));
    EXPECT_EQ(read, DecodedByQt(gif));
  }
}

namespace {

// The rows of an uncompressed BMP of width x height at `depth` bits a pixel, each with its
// padding, their bytes a pattern.
std::string BmpRows(int width, int height, int depth) {
  const int rowBytes = (width * depth + 7) / 8, stride = (width * depth + 31) / 32 * 4;
  std::string rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < rowBytes; ++x) rows += static_cast<char>(y * 7 + x * 13 + 1);
    rows += std::string(static_cast<size_t>(stride - rowBytes), '\0');
  }
  return rows;
}

}  // namespace

// A BMP whose last row lacks its padding at the end of the file reads as it would whole, its
// last row from the file's bytes, the same at every reading: from a file and from a document's
// bytes.
TEST(HostilePictures, ABmpShortOfItsLastPaddingReadsAsWhole) {
  const std::string bitFields16 = HostilePictures::Little32(0xf800) + HostilePictures::Little32(0x7e0) + HostilePictures::Little32(0x1f);
  std::string palette;
  for (int i = 0; i < 256; ++i) palette += std::string{static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i * 3), '\0'};
  const struct {
    int depth;
    uint32_t compression;
    std::string extra;
  } kinds[] = {{1, 0, palette.substr(0, 8)}, {4, 0, palette.substr(0, 64)}, {8, 0, palette}, {16, 0, ""}, {16, 3, bitFields16}, {24, 0, ""}};
  constexpr int kWidth = 3, kHeight = 4;
  for (const auto& kind : kinds) {
    const std::string rows = BmpRows(kWidth, kHeight, kind.depth);
    const std::string whole = HostilePictures::BmpBytes(kWidth, kHeight, kind.depth, kind.compression, kind.extra, rows);
    const QImage expected = DecodedByQt(whole);
    const int padding = (kWidth * kind.depth + 31) / 32 * 4 - (kWidth * kind.depth + 7) / 8;
    for (int missing = 1; missing <= padding; ++missing) {
      SCOPED_TRACE(std::to_string(kind.depth) + " bits, compression " + std::to_string(kind.compression) + ", " + std::to_string(missing) +
                   " bytes missing");
      const std::string cut = HostilePictures::BmpBytes(kWidth, kHeight, kind.depth, kind.compression, kind.extra,
                                                        rows.substr(0, rows.size() - static_cast<size_t>(missing)));
      Folder folder;
      LeaveTheHeapHolding(kWidth * kHeight * 4);
      EXPECT_EQ(ImageFile::Read(QString::fromStdString(PathOf(folder, "cut.bmp", cut)), 0).convertToFormat(QImage::Format_RGB32),
                expected.convertToFormat(QImage::Format_RGB32));
      LeaveTheHeapHolding(kWidth * kHeight * 4);
      const std::shared_ptr<Picture> picture = BinaryStringtoPictureZRK(cut);
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->Surface().Image().convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }
  }
  const std::string os2Rows = BmpRows(kWidth, kHeight, 24);
  const QImage os2 = DecodedByQt(HostilePictures::Os2BmpBytes(kWidth, kHeight, os2Rows));
  Folder folder;
  const QString path = QString::fromStdString(PathOf(folder, "os2.bmp", HostilePictures::Os2BmpBytes(kWidth, kHeight, os2Rows.substr(0, os2Rows.size() - 3))));
  EXPECT_EQ(ImageFile::Read(path, 0).convertToFormat(QImage::Format_RGB32), os2.convertToFormat(QImage::Format_RGB32));
}

// The text chunks of a PNG, hidden from libpng, leave its answer as it is where they stand: one
// before the header, which libpng refuses, is not hidden; the file reads as Qt's decoder alone
// reads it, from a file and from a document's bytes.
TEST(HostilePictures, APngReadsAsItsDecoderReadsItWhereverItsTextStands) {
  const std::string png = Encoded(Quadrants(40, 30), "png");
  constexpr size_t kSignatureBytes = 8, kHeaderEnd = 8 + 25, kEndChunkBytes = 12;
  const std::string text = HostilePictures::Chunk("tEXt", std::string("Comment\0", 8) + "a few words");
  const std::string compressed = HostilePictures::Chunk("zTXt", std::string("Comment\0\0", 9) + qCompress("a few words").mid(4).toStdString());
  // The image data split in two chunks around the text.
  const size_t dataAt = png.find("IDAT") - 4;
  uint32_t dataBytes = 0;
  for (size_t i = 0; i < 4; ++i) dataBytes = dataBytes << 8 | static_cast<uint8_t>(png[dataAt + i]);
  const std::string data = png.substr(dataAt + 8, dataBytes);
  const std::string splitData = HostilePictures::Chunk("IDAT", data.substr(0, data.size() / 2)) + text +
                                HostilePictures::Chunk("IDAT", data.substr(data.size() / 2));
  const struct {
    const char* what;
    std::string bytes;
    bool reads;
  } cases[] = {
      {"a text chunk before the header", png.substr(0, kSignatureBytes) + text + png.substr(kSignatureBytes), false},
      {"a compressed text chunk before the header", png.substr(0, kSignatureBytes) + compressed + png.substr(kSignatureBytes), false},
      {"a text chunk after the header", png.substr(0, kHeaderEnd) + text + png.substr(kHeaderEnd), true},
      {"a text chunk between two chunks of image data", png.substr(0, dataAt) + splitData + png.substr(dataAt + 12 + dataBytes), false},
      {"a text chunk before the end chunk", png.substr(0, png.size() - kEndChunkBytes) + text + png.substr(png.size() - kEndChunkBytes), true},
      {"a text chunk after the end chunk", png + text, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage expected = DecodedByQt(c.bytes);
    EXPECT_EQ(!expected.isNull(), c.reads);
    Folder folder;
    EXPECT_EQ(ImageFile::Read(QString::fromStdString(PathOf(folder, "text.png", c.bytes)), 0), expected);
    EXPECT_EQ(BinaryStringtoPictureZRK(c.bytes) != nullptr, c.reads);
  }
}

// An icon's PNG entry is decoded at the PNG's own size, whatever the icon's directory says: it is
// read as the PNG alone is, the pixel budget judged and the room to decode it asked for on the
// PNG's header before it is decoded, and an icon's or a cursor's entry tells that size. So is the
// PNG that an ICNS icon's table of contents names wherever it lies.
TEST(HostilePictures, AnIconsPngIsReadAsThePngAlone) {
  const struct {
    std::string png;
    int64_t room;
  } pngs[] = {
      {Encoded(Quadrants(300, 200), "png"), std::numeric_limits<int64_t>::max()},
      {HostilePictures::PngHeaderOver(15000, 15000), std::numeric_limits<int64_t>::max()},
      {HostilePictures::PngHeaderOver(5000, 5000), int64_t{50} << 20},
  };
  for (const auto& [png, room] : pngs) {
    CapPictureMemoryForTesting(room);
    Folder folder;
    const QString alone = QString::fromStdString(PathOf(folder, "alone.png", png));
    const std::string expected = ReadingOf(alone);
    const struct {
      const char* what;
      const char* name;
      std::string bytes;
      bool tellsItsSize;
      // Qt's reader reserves the 4 GiB that a length of 0 gives an entry's data before it reads
      // the file's bytes into them: address space it never touches, which a sanitised build maps.
      bool reservesItsLength = false;
    } icons[] = {
        {"an icon whose entry says 16 x 16", "entry.ico", HostilePictures::IcoOf(png, 1, 16), true},
        {"a cursor whose entry says 256 x 256", "entry.cur", HostilePictures::IcoOf(png, 2, 0), true},
        {"an ICNS icon", "element.icns", HostilePictures::IcnsOf(png), false},
        {"an ICNS icon whose tile holds the element", "tile.icns", HostilePictures::IcnsOf(png, "tile"), false},
        {"an ICNS icon whose table of contents names the PNG inside a junk element", "named.icns",
         HostilePictures::IcnsNamingInsideAnElement(png), false},
        {"an ICNS icon whose table of contents names it three times with lengths of 0", "named-thrice.icns",
         HostilePictures::IcnsNamingInsideAnElement(png, 3), false, true},
    };
    for (const auto& icon : icons) {
      SCOPED_TRACE(std::string(icon.what) + " over " + expected);
      const QString path = QString::fromStdString(PathOf(folder, icon.name, icon.bytes));
      const PeakMemory peak;
      EXPECT_EQ(ReadingOf(path), expected);
      if (icon.tellsItsSize) {
        EXPECT_EQ(ImageFile::Size(path, 0), ImageFile::Size(alone, 0));
      }
      if (!icon.reservesItsLength || expected.find(" x ") == std::string::npos) {
        EXPECT_LT(peak.RiseMB(), kMostRiseMB);
      }
    }
  }
  CapPictureMemoryForTesting(std::numeric_limits<int64_t>::max());
}
