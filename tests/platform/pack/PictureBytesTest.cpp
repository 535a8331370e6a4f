#include <gtest/gtest.h>

#include <QBuffer>
#include <QPoint>
#include <QSize>
#include <QImageReader>
#include <QImageWriter>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "Graphics.h"
#include "MemoryHeadroom.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "HostilePictures.h"
#include "PictureFixtures.h"
#include "PictureQt.h"
#include "RuntimeException.h"

using namespace PictureFixtures;

namespace {
std::string PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return bytes.toStdString();
}

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

QImage Decoded(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

// The PNG with its header claiming another size, its checksum made right.
std::string ClaimingSize(std::string png, uint32_t width, uint32_t height) {
  PutBigEndian(png, 16, width);
  PutBigEndian(png, 20, height);
  PutBigEndian(png, 29, Crc32(png.substr(12, 17)));
  return png;
}
}  // namespace

TEST(PictureBytes, PicturesComeBackWithTheirMasks) {
  const auto picture = PictureQt::FromImage(QuadrantsClearOnTheRight(40, 20));
  const auto back = BinaryStringtoPictureZRK(PicturetoBinaryStringZRK(picture));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 40);
  EXPECT_EQ(back->Height(), 20);
  ASSERT_TRUE(back->Mask(false));
  EXPECT_EQ(PixelOf(back->Mask(false), 5, 5), qRgb(0, 0, 0));
  EXPECT_EQ(PixelOf(back->Mask(false), 35, 5), qRgb(255, 255, 255));
}

// The picture budget decides, before any decoding, with the not-enough-memory error; Qt's own
// limit on decoders stays on for the whole process, above the budget.
TEST(PictureBytes, ThePictureBudgetRefusesAndQtsLimitStaysOn) {
  const std::string png = PngBytes(Quadrants(8, 8));
  EXPECT_THROW(BinaryStringtoPictureZRK(ClaimingSize(png, 20000, 20000)), OutOfMemoryException);
  EXPECT_THROW(BinaryStringtoPictureZRK(ClaimingSize(png, 70000, 10)), OutOfMemoryException);
  EXPECT_TRUE(BinaryStringtoPictureZRK(png));
  const int limitMB = QImageReader::allocationLimit();
  EXPECT_GT(limitMB, 0) << "Qt's allocation limit was turned off";
  EXPECT_GE(int64_t{limitMB} * 1024 * 1024, int64_t{100'000'000} * 8);
}

// A picture drawn when needed (a PDF page) is written drawn within 16 megapixels, in proportion,
// so that a page claiming a huge size costs a fixed amount to save; a smaller one at its size.
TEST(PictureBytes, APictureDrawnWhenNeededIsWrittenWithinAFixedSize) {
  const auto halves = [](const std::shared_ptr<Graphics>& g, int32_t w, int32_t h) {
    g->ForeColor = Color{0, 0, 200};
    g->FillRect(0, 0, w, h / 2);
    return true;
  };
  const struct {
    int32_t width, height, writtenWidth, writtenHeight;
  } cases[] = {{9000, 9000, 4000, 4000}, {320, 200, 320, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string bytes = PicturetoBinaryStringZRK(PictureDrawnWhenNeeded(c.width, c.height, halves));
    const QImage written = QImage::fromData(QByteArray::fromStdString(bytes), "png");
    ASSERT_EQ(written.size(), QSize(c.writtenWidth, c.writtenHeight));
    EXPECT_EQ(written.pixel(c.writtenWidth / 2, 0), qRgb(0, 0, 200));
    EXPECT_EQ(written.pixel(c.writtenWidth / 2, c.writtenHeight - 1), qRgb(255, 255, 255));
  }
}

// A JPEG beyond the pixel budget is kept as its bytes, to be decoded only smaller, when the
// decoder reads it a band at a time; one in several scans would be held whole while decoded,
// and is refused as beyond the budget, as one within the budget is not.
TEST(PictureBytes, AJpegBeyondTheBudgetIsKeptOnlyWhenItDecodesABandAtATime) {
  const QImage image = Quadrants(64, 48);
  const struct {
    const char* name;
    std::string bytes;
    bool kept;
  } cases[] = {
      {"one scan, beyond the budget", HostilePictures::JpegClaimingSize(image, 12000, 10000), true},
      {"progressive, beyond the budget", HostilePictures::JpegClaimingSize(image, 12000, 10000, true), false},
      {"progressive, within the budget", HostilePictures::JpegClaimingSize(image, 9000, 9000, true), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.kept) {
      EXPECT_THROW(BinaryStringtoPictureZRK(c.bytes), OutOfMemoryException);
      continue;
    }
    const auto picture = BinaryStringtoPictureZRK(c.bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(PicturetoBinaryStringZRK(picture), c.bytes);
  }
}

TEST(PictureBytes, AJpegOrPngPictureIsWrittenAsItsOwnBytesUntilItChanges) {
  const QImage image = Quadrants(40, 20);
  struct Case {
    const char* format;
    bool kept;
  };
  for (const Case c : {Case{"jpeg", true}, {"png", true}, {"bmp", false}, {"tiff", false}}) {
    SCOPED_TRACE(c.format);
    const std::string bytes = Encoded(image, c.format);
    const auto picture = BinaryStringtoPictureZRK(bytes);
    ASSERT_TRUE(picture);
    const std::string written = PicturetoBinaryStringZRK(picture);
    EXPECT_EQ(written == bytes, c.kept);
    if (!c.kept) {
      EXPECT_EQ(written.substr(0, 4), "\x89PNG");
    }
    // What a document stores: the same bytes, those kept shared rather than copied.
    const std::shared_ptr<const std::string> stored = StoredPictureBytes(picture);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, written);
    EXPECT_EQ(stored == PictureQt::OwnBytes(*picture), c.kept);

    // Drawn into, or given a mask, it is another picture: PNG bytes of what it now is.
    const auto drawn = BinaryStringtoPictureZRK(bytes);
    drawn->Graphics()->FillRect(0, 0, 1, 1);
    const std::string redrawn = PicturetoBinaryStringZRK(drawn);
    EXPECT_EQ(redrawn.substr(0, 4), "\x89PNG");
    EXPECT_EQ(Decoded(redrawn).pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(Deref(StoredPictureBytes(drawn)), redrawn);
    const auto masked = BinaryStringtoPictureZRK(bytes);
    masked->Mask()->Graphics()->ForeColor = Color{255, 255, 255};
    masked->Mask()->Graphics()->FillRect(0, 0, 5, 5);
    EXPECT_TRUE(Decoded(PicturetoBinaryStringZRK(masked)).hasAlphaChannel());
  }
  EXPECT_FALSE(StoredPictureBytes(nullptr)) << "nothing to store";
}

TEST(PictureBytes, AnOpaquePictureIsWrittenAndReadWithoutAMask) {
  // An opaque mask, such as files of earlier versions carry, says nothing: none is written,
  // and none is made from an alpha channel that is opaque all over.
  auto picture = std::make_shared<Picture>(30, 20);
  picture->Graphics()->ForeColor = Color{10, 200, 30};
  picture->Graphics()->FillRect(0, 0, 30, 20);
  picture->Mask();
  const std::string bytes = PicturetoBinaryStringZRK(picture);
  EXPECT_FALSE(Decoded(bytes).hasAlphaChannel());
  QImage opaque(30, 20, QImage::Format_ARGB32);
  opaque.fill(qRgba(10, 200, 30, 255));
  const auto back = BinaryStringtoPictureZRK(PngBytes(opaque));
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->Mask(false));
  EXPECT_EQ(PixelOf(back, 29, 19), qRgb(10, 200, 30));
  // Written again, such a picture loses the alpha channel; let go of, its pixels come back.
  const QImage rewritten = Decoded(PicturetoBinaryStringZRK(back));
  EXPECT_FALSE(rewritten.hasAlphaChannel());
  EXPECT_EQ(rewritten.pixel(29, 19), qRgb(10, 200, 30));
  back->LetGoOfPixels();
  EXPECT_EQ(PixelOf(back, 29, 19), qRgb(10, 200, 30));
  EXPECT_FALSE(back->Mask(false));
}

TEST(PictureBytes, AJpegIsDecodedWhenItIsDrawnAtTheSizeItIsDrawn) {
  QImage image(600, 400, QImage::Format_RGB32);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) image.setPixel(x, y, qRgb(x * 255 / 600, y * 255 / 400, 90));
  const std::string bytes = Encoded(image, "jpeg");
  const auto picture = BinaryStringtoPictureZRK(bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 600);
  EXPECT_EQ(picture->Height(), 400);
  EXPECT_FALSE(picture->Mask(false));
  // Drawn whole at a quarter of its size, it is that size's decoding, close to the full one's.
  auto fitted = std::make_shared<Picture>(150, 100);
  fitted->Graphics()->DrawPicture(picture, 0, 0, 150, 100, 0, 0, 600, 400);
  const QImage full = Decoded(bytes);
  for (const QPoint p : {QPoint(10, 10), QPoint(75, 50), QPoint(140, 90)}) {
    const QRgb expected = full.pixel(p.x() * 4 + 2, p.y() * 4 + 2), got = PixelOf(fitted, p.x(), p.y());
    EXPECT_LE(std::abs(qRed(expected) - qRed(got)) + std::abs(qGreen(expected) - qGreen(got)), 12) << p.x() << "," << p.y();
  }
  EXPECT_EQ(PicturetoBinaryStringZRK(picture), bytes) << "still what its bytes hold";
  // Decoded ahead on another thread, at that size or at another one, it draws the same.
  for (const QSize ahead : {QSize(150, 100), QSize(300, 200)}) {
    SCOPED_TRACE(ahead.width());
    const auto again = BinaryStringtoPictureZRK(bytes);
    again->DecodeAheadAt(ahead.width(), ahead.height());
    auto drawn = std::make_shared<Picture>(150, 100);
    drawn->Graphics()->DrawPicture(again, 0, 0, 150, 100, 0, 0, 600, 400);
    EXPECT_EQ(drawn->Surface().Image(), fitted->Surface().Image());
  }
  // Its pixels, when asked for, are the full decoding.
  EXPECT_EQ(picture->Surface().Image().convertToFormat(QImage::Format_RGB32), full.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(PicturetoBinaryStringZRK(picture), bytes);
}

// Qt's decoder answers an image it cannot allocate with a null image, as it answers damaged
// data: short of memory, a photograph decoded at the size it is shown, ahead or when drawn, is
// refused for want of memory, never taken for damaged data.
TEST(PictureBytes, AJpegThereIsNoMemoryToDecodeIsRefusedForWantOfMemoryNotAsDamaged) {
  const std::string bytes = Encoded(Quadrants(600, 400), "jpeg");
  const auto ahead = BinaryStringtoPictureZRK(bytes);
  const auto drawn = BinaryStringtoPictureZRK(bytes);
  auto fitted = std::make_shared<Picture>(150, 100);
  CapPictureMemoryForTesting(int64_t{1} << 20);
  ahead->DecodeAheadAt(150, 100);
  EXPECT_THROW(ahead->DecodesAt(150, 100), OutOfMemoryException);
  EXPECT_THROW(fitted->Graphics()->DrawPicture(drawn, 0, 0, 150, 100, 0, 0, 600, 400), OutOfMemoryException);
  CapPictureMemoryForTesting(std::numeric_limits<int64_t>::max());
  EXPECT_TRUE(BinaryStringtoPictureZRK(bytes)->DecodesAt(150, 100)) << "with room, the same bytes decode";
}

// A photograph drawn smaller is decoded at that size as Qt's decoder decodes it when asked for
// it, pixel for pixel, whichever step of its own the decoder takes on the way.
TEST(PictureBytes, AJpegDecodedAtTheSizeItIsDrawnIsWhatQtsDecoderMakesAtThatSize) {
  const struct {
    int width, height, drawnWidth, drawnHeight;
  } cases[] = {{640, 480, 320, 240}, {640, 480, 300, 220}, {640, 480, 150, 100}, {640, 480, 70, 50},
               {640, 480, 600, 460}, {641, 481, 300, 220}, {641, 481, 70, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " to " + std::to_string(c.drawnWidth));
    QImage image(c.width, c.height, QImage::Format_RGB32);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, (x * y) % 256));
    const std::string bytes = Encoded(image, "jpeg");
    auto drawn = std::make_shared<Picture>(c.drawnWidth, c.drawnHeight);
    drawn->Graphics()->DrawPicture(BinaryStringtoPictureZRK(bytes), 0, 0, c.drawnWidth, c.drawnHeight, 0, 0, c.width, c.height);
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "jpeg");
    reader.setScaledSize(QSize(c.drawnWidth, c.drawnHeight));
    EXPECT_EQ(drawn->Surface().Image().convertToFormat(QImage::Format_RGB32), reader.read().convertToFormat(QImage::Format_RGB32));
  }
}

TEST(PictureBytes, APictureLetsGoOfPixelsOnlyWhenItsBytesGiveThemBack) {
  const std::string png = PngBytes(Quadrants(40, 20));
  const auto picture = BinaryStringtoPictureZRK(png);
  const QImage before = picture->Surface().Image().copy();
  const auto holdsPixels = [](const Picture& p) { return PictureQt::DecodedAt(p, 4, 2).isNull(); };
  ASSERT_TRUE(holdsPixels(*picture));
  picture->LetGoOfPixels();
  EXPECT_FALSE(holdsPixels(*picture));
  EXPECT_EQ(picture->Surface().Image(), before) << "decoded again, the same";

  const auto drawn = BinaryStringtoPictureZRK(png);
  drawn->Graphics()->FillRect(0, 0, 2, 2);
  drawn->LetGoOfPixels();
  EXPECT_TRUE(holdsPixels(*drawn));
  auto made = std::make_shared<Picture>(4, 4);
  made->LetGoOfPixels();
  EXPECT_TRUE(holdsPixels(*made));
}
