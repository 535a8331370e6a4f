#include <gtest/gtest.h>

#include <QBuffer>

#include "HostilePictures.h"
#include "ImageClaims.h"
#include "ImageFile.h"
#include "PeakMemory.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "PictureFixtures.h"

using namespace PictureFixtures;
using ImageClaims::Reach;

namespace {

// What reading a few dozen bytes may raise the peak memory by: the claims cost gigabytes.
constexpr double kMostRiseMB = 100;

bool Held(const std::string& bytes, Reach reach) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return ImageClaims::Held(buffer, 0, reach);
}

std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes.toStdString();
}

QImage OneColour(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(30, 160, 60));
  return image;
}

}  // namespace

// Each picture that claims more than it holds is refused before a decoder pays for the claim:
// read from a file or from a document's bytes, it gives no picture, and the peak memory hardly
// rises.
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
// that their frames cover or that their bytes could fill) still read.
TEST(HostilePictures, SoundPicturesClaimingMuchInFewBytesStillRead) {
  std::string largeScreen = GifBytes({Quadrants(100, 100)});
  largeScreen.replace(6, 4, std::string("\xc4\x09\xd0\x07", 4));  // 2500 x 2000
  const std::string palette(256 * 4, '\x40');
  const std::string endOfBitmap("\0\x01", 2);
  const struct {
    const char* what;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"a PNG of one colour", Encoded(OneColour(2500, 2000), "png"), 2500, 2000},
      {"a GIF screen larger than its frame", largeScreen, 2500, 2000},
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
