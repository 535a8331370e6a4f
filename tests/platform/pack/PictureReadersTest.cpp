/*
 * Writes pictures of known colours in several formats, reads them back through the single-format
 * readers or the general importer, and compares size, pixels and mask. The single-format readers
 * return pictures straight away, adapted here to one signature so that a table of cases can drive
 * them. The importer instead keeps state: a file is opened first, its error code and image count
 * are checked, an image is chosen by index, and only then are its bounds and picture asked for.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <functional>

#include "FolderItem.h"
#include "Picture.h"
#include "PictureFixtures.h"
#include "PictureReadersZRK.h"
#include "QTGraphicsImporterZRK.h"

using namespace PictureFixtures;

namespace {

// Opaque ARGB values, with the alpha byte at ff, as qRgb would make them.
constexpr QRgb kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff, kBlack = 0xff000000;

using Reader = std::function<PictureAndMaskZRK(const FolderItem&)>;

// This reader returns a picture alone, so the mask is filled in as null to fit the shared
// signature.
PictureAndMaskZRK ReadJPEG(const FolderItem& file) { return {OpenAsJPEGZRK(file), nullptr}; }
// A refused file becomes an empty pair, so the test stops at its check of Pict instead of
// dereferencing nothing.
PictureAndMaskZRK ReadPNG(const FolderItem& file) {
  auto png = OpenAsPNGZRK(file);
  return png ? *png : PictureAndMaskZRK{};
}
PictureAndMaskZRK ReadTIFF(const FolderItem& file) {
  auto tiff = OpenAsTiffZRK(file);
  return tiff ? *tiff : PictureAndMaskZRK{};
}
// The picture and its mask come from two separate calls on the opened GIF, joined here into the
// pair the other readers give.
PictureAndMaskZRK ReadGIF(const FolderItem& file) {
  auto gif = OpenAsGIFZRK(file);
  return gif ? PictureAndMaskZRK{gif->MakeFirstPicture(), gif->MakeFirstMask()} : PictureAndMaskZRK{};
}

// One row of the format table: write creates the file at the given path, read opens it again, and
// clearOnTheRight says whether a mask must come back.
struct ReaderCase {
  const char* name;
  std::function<void(const std::string& path)> write;
  Reader read;
  bool clearOnTheRight;
  int tolerance;  // JPEG is lossy
};

}  // namespace

TEST(PictureReaders, EachFormatGivesItsSizePixelsAndMask) {
  const ReaderCase cases[] = {
      {"jpeg", [](auto& p) { WriteImage(p, Quadrants(40, 20), "jpeg"); }, ReadJPEG, false, 40},
      {"png", [](auto& p) { WriteImage(p, Quadrants(40, 20), "png"); }, ReadPNG, false, 0},
      {"png with alpha", [](auto& p) { WriteImage(p, QuadrantsClearOnTheRight(40, 20), "png"); }, ReadPNG, true, 0},
      {"tiff little-endian", [](auto& p) { WriteBytes(p, TiffBytes(Quadrants(40, 20), false)); }, ReadTIFF, false, 0},
      {"tiff big-endian", [](auto& p) { WriteBytes(p, TiffBytes(Quadrants(40, 20), true)); }, ReadTIFF, false, 0},
      {"tiff big-endian with alpha", [](auto& p) { WriteBytes(p, TiffBytes(QuadrantsClearOnTheRight(40, 20), true)); }, ReadTIFF, true, 0},
      {"tiff written by Qt", [](auto& p) { WriteImage(p, Quadrants(40, 20), "tiff"); }, ReadTIFF, false, 0},
      {"gif with transparency", [](auto& p) { WriteBytes(p, GifBytes({QuadrantsClearOnTheRight(40, 20)})); }, ReadGIF, true, 0},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    // The file name has no extension, so a reader can't depend on one to accept the file.
    c.write(folder.Path("picture"));
    const PictureAndMaskZRK read = c.read(*folder.Item("picture"));
    ASSERT_TRUE(read.Pict);
    EXPECT_EQ(read.Pict->Width(), 40);
    EXPECT_EQ(read.Pict->Height(), 20);
    // Transparency comes back beside the picture in read.Mask, and is not attached to the picture
    // itself.
    EXPECT_FALSE(read.Pict->Mask(false));
    // The quadrants of a 40 by 20 picture are 20 by 10, so these points lie well inside them, away
    // from the edges where JPEG blends colours.
    EXPECT_TRUE(SameColour(PixelOf(read.Pict, 5, 5), kRed, c.tolerance));
    EXPECT_TRUE(SameColour(PixelOf(read.Pict, 5, 15), kBlue, c.tolerance));
    // A mask must be absent for an opaque picture, not merely black all over.
    ASSERT_EQ(read.Mask != nullptr, c.clearOnTheRight);
    // In a mask black is opaque and white is clear. The picture's own colours under the clear half
    // are left unchecked.
    if (c.clearOnTheRight) {
      EXPECT_EQ(PixelOf(read.Mask, 5, 15), kBlack);
      EXPECT_EQ(PixelOf(read.Mask, 35, 5), kWhite);
    } else {
      EXPECT_TRUE(SameColour(PixelOf(read.Pict, 35, 5), kGreen, c.tolerance));
      EXPECT_TRUE(SameColour(PixelOf(read.Pict, 35, 15), kWhite, c.tolerance));
    }
  }
}

TEST(PictureReaders, AReaderRefusesOtherFormatsAndMissingFiles) {
  Folder folder;
  WriteImage(folder.Path("png"), Quadrants(4, 4), "png");
  WriteImage(folder.Path("jpeg"), Quadrants(4, 4), "jpeg");
  // Each file here is a valid picture of another format, so the refusal is about the format and
  // not about damage.
  EXPECT_FALSE(OpenAsJPEGZRK(*folder.Item("png")));
  EXPECT_FALSE(OpenAsPNGZRK(*folder.Item("jpeg")));
  EXPECT_FALSE(OpenAsTiffZRK(*folder.Item("png")));
  EXPECT_FALSE(OpenAsGIFZRK(*folder.Item("png")));
  EXPECT_FALSE(OpenAsPNGZRK(*folder.Item("missing")));
}

TEST(PictureReaders, AGifGivesItsFirstFrame) {
  Folder folder;
  QImage second(6, 4, QImage::Format_RGB32);
  // The second frame is blue all over, so a red top-left pixel can only come from the first.
  second.fill(Qt::blue);
  WriteBytes(folder.Path("two.gif"), GifBytes({Quadrants(6, 4), second}));
  const auto gif = OpenAsGIFZRK(*folder.Item("two.gif"));
  ASSERT_TRUE(gif);
  EXPECT_EQ(PixelOf(gif->MakeFirstPicture(), 0, 0), kRed);
}

TEST(GeneralImporter, GivesEveryImageOfAMultiImageFileByIndexFromOne) {
  Folder folder;
  QImage second(6, 4, QImage::Format_RGB32);
  second.fill(Qt::blue);
  WriteBytes(folder.Path("two.gif"), GifBytes({Quadrants(6, 4), second}));
  QTGraphicsImporterZRK importer;
  importer.OpenFile(*folder.Item("two.gif"));
  ASSERT_EQ(importer.Lasterror, 0);
  ASSERT_EQ(importer.ImageCount(), 2);
  const QRgb expected[] = {kRed, kBlue};
  for (int32_t index = 1; index <= 2; ++index) {
    // The index selects the image that the bounds and MakePicture then refer to, so it has to be
    // set before them. Index 2 must give the blue frame, expected[1].
    importer.ImageIndex = index;
    EXPECT_EQ(importer.NaturalBoundsWidth(), 6);
    EXPECT_EQ(importer.NaturalBoundsHeight(), 4);
    const auto picture = importer.MakePicture(6, 4);
    ASSERT_TRUE(picture);
    EXPECT_EQ(PixelOf(picture, 0, 0), expected[index - 1]);
  }
}

// Opening a file reads it once: its count, its first picture's size and its pixels come from
// that one reading (and one scan of it by a reader that scans the whole file first, as the
// ICNS reader does), so that they are told even once the file is gone.
TEST(GeneralImporter, OpensAFileFromOneReadingOfIt) {
  const struct {
    const char* name;
    const char* format;
  } cases[] = {{"icon.icns", "icns"}, {"icon.ico", "ico"}, {"picture.webp", "webp"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    WriteImage(folder.Path(c.name), Quadrants(32, 32), c.format);
    QTGraphicsImporterZRK importer;
    importer.OpenFile(*folder.Item(c.name));
    ASSERT_EQ(importer.Lasterror, 0);
    // The file goes before any size or pixel is asked for, so a reader that went back to the disk
    // would fail below.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder.Path(c.name))));
    importer.ImageIndex = 1;
    EXPECT_EQ(importer.NaturalBoundsWidth(), 32);
    EXPECT_EQ(importer.NaturalBoundsHeight(), 32);
    const auto picture = importer.MakePicture(32, 32);
    ASSERT_TRUE(picture);
    EXPECT_EQ(PixelOf(picture, 2, 2), kRed);
  }
}

TEST(GeneralImporter, ReportsAnErrorForFilesItCannotRead) {
  Folder folder;
  WriteBytes(folder.Path("notes.txt"), "no picture here");
  QTGraphicsImporterZRK importer;
  importer.OpenFile(*folder.Item("notes.txt"));
  EXPECT_NE(importer.Lasterror, 0);
  EXPECT_EQ(importer.ImageCount(), 0);
}

TEST(GeneralImporter, KnowsTheNamesOfTheFormatsItReads) {
  // The extension is matched whatever its case, and a name without one is not accepted.
  EXPECT_TRUE(QuickTimeReadsNameZRK("scan.PPM"));
  EXPECT_TRUE(QuickTimeReadsNameZRK("icon.icns"));
  EXPECT_FALSE(QuickTimeReadsNameZRK("notes.txt"));
  EXPECT_FALSE(QuickTimeReadsNameZRK("README"));
}

// A photograph comes the way up its orientation tag says: turned a quarter clockwise (tag 6),
// its sides swap and what was its bottom-left corner is at the top left. Every reader agrees.
TEST(PictureReaders, PhotographsStandTheWayTheirOrientationTagSays) {
  Folder folder;
  WriteBytes(folder.Path("turned.jpg"), JpegBytes(Quadrants(40, 20), 6));
  WriteBytes(folder.Path("turned.tif"), TiffBytes(Quadrants(40, 20), false, 6));
  QTGraphicsImporterZRK importer;
  importer.OpenFile(*folder.Item("turned.jpg"));
  // The bounds are already those of the turned picture, and MakePicture below is asked for that
  // same 20 by 40 size.
  EXPECT_EQ(importer.NaturalBoundsWidth(), 20);
  EXPECT_EQ(importer.NaturalBoundsHeight(), 40);
  const struct {
    const char* name;
    std::shared_ptr<Picture> picture;
  } read[] = {
      {"JPEG", OpenAsJPEGZRK(*folder.Item("turned.jpg"))},
      {"TIFF", ReadTIFF(*folder.Item("turned.tif")).Pict},
      {"general importer", importer.MakePicture(20, 40)},
  };
  for (const auto& r : read) {
    ASSERT_TRUE(r.picture) << r.name;
    EXPECT_EQ(r.picture->Width(), 20) << r.name;
    EXPECT_EQ(r.picture->Height(), 40) << r.name;
    // A quarter turn clockwise moves the source pixel (x, y) of the 40 by 20 picture to (19 - y,
    // x). So (3, 3) here was (3, 16), in the blue bottom-left quadrant, and (16, 3) was (3, 3), in
    // the red one. The tolerance is there for the JPEG, though the TIFF shares it.
    EXPECT_TRUE(SameColour(PixelOf(r.picture, 3, 3), kBlue, 40)) << r.name;
    EXPECT_TRUE(SameColour(PixelOf(r.picture, 16, 3), kRed, 40)) << r.name;
    EXPECT_TRUE(SameColour(PixelOf(r.picture, 3, 36), kWhite, 40)) << r.name;
    EXPECT_TRUE(SameColour(PixelOf(r.picture, 16, 36), kGreen, 40)) << r.name;
  }
}
