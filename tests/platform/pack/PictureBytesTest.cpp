#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <cstdint>
#include <string>

#include "Picture.h"
#include "PictureBytes.h"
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
