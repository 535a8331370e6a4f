#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <sys/stat.h>

#include <string>
#include <thread>

#include "HostilePictures.h"
#include "ImageFile.h"
#include "PeakMemory.h"
#include "PictureFixtures.h"

using namespace PictureFixtures;

namespace {

std::string Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return bytes.toStdString();
}

// Writes the bytes into a named pipe at `path` from another thread, as a program at its other
// end would, while the test reads it.
class PipeWriter {
public:
  PipeWriter(const std::string& path, std::string bytes) {
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    writer_ = std::thread([path, bytes = std::move(bytes)] {
      if (FILE* pipe = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), pipe);
        std::fclose(pipe);
      }
    });
  }
  ~PipeWriter() { writer_.join(); }
  PipeWriter(const PipeWriter&) = delete;
  PipeWriter& operator=(const PipeWriter&) = delete;

private:
  std::thread writer_;
};

}  // namespace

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
