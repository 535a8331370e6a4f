/*
 * Makes the picture and PDF files that tests feed to the program, and helps read results back.
 * Formats that Qt can write go through QImageWriter or QPdfWriter, while TIFF, ICO, GIF and the
 * Exif part of a JPEG are put together byte by byte with ByteWriter. Functions named for bytes
 * return the file's content, which a test can store with WriteBytes; the others write to a path.
 * The void writers check with ASSERT, which returns from the writer alone, so the calling test
 * runs on with its failure recorded. The hand-built formats hold offsets, counts and lengths
 * computed ahead of the data, so a change to a layout must change these too.
 */
#include "PictureFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "FolderItem.h"
#include "Picture.h"
#include "PaintSurface.h"

namespace PictureFixtures {

std::string Folder::Path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

std::shared_ptr<FolderItem> Folder::Item(const std::string& name) const { return GetFolderItem(Path(name)); }

QImage Quadrants(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // With an odd size the right and bottom quadrants take the extra pixel: a width of 5 gives 2
  // columns on the left and 3 on the right.
  const int w = width / 2, h = height / 2;
  QPainter painter(&image);
  painter.fillRect(0, 0, w, h, Qt::red);
  painter.fillRect(w, 0, width - w, h, Qt::green);
  painter.fillRect(0, h, w, height - h, Qt::blue);
  painter.fillRect(w, h, width - w, height - h, Qt::white);
  return image;
}

QImage QuadrantsClearOnTheRight(int width, int height) {
  // RGB32 keeps no alpha, so the clear pixels need this conversion first. It also makes
  // hasAlphaChannel() true, by which TiffBytes chooses four samples.
  QImage image = Quadrants(width, height).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) image.setPixel(x, y, qRgba(0, 0, 0, 0));
  return image;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

void OverwriteKeepingTimes(const std::string& path, const std::string& bytes) {
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  const timespec times[] = {before.st_atim, before.st_mtim};
  struct stat after {};
  do {
    // The temporary stream is closed at the end of this statement, so the bytes have reached the
    // file before the times are put back. Truncating keeps the same inode.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    ASSERT_EQ(stat(path.c_str(), &after), 0);
  } while (after.st_ctim.tv_sec == before.st_ctim.tv_sec && after.st_ctim.tv_nsec == before.st_ctim.tv_nsec);
  // The same inode shows that the file was rewritten where it lies and not replaced by another.
  ASSERT_EQ(after.st_ino, before.st_ino);
}

std::string Encoded(const QImage& image, const char* format, bool progressive) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(writer.write(image));
  return bytes.toStdString();
}

void WriteImage(const std::string& path, const QImage& image, const char* format) {
  QImageWriter writer(QString::fromStdString(path), format);
  writer.setQuality(100);
  ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
}

namespace {

class ByteWriter {
public:
  explicit ByteWriter(bool bigEndian) : bigEndian_(bigEndian) {}
  void U8(unsigned v) { bytes.push_back(char(v)); }
  // Wider values are built from narrower ones, so the byte order is decided at each level.
  // U32(0x01020304) gives 01 02 03 04 in big-endian order; in little-endian order it writes
  // U16(0x0304), then U16(0x0102), giving 04 03 02 01.
  void U16(unsigned v) { bigEndian_ ? (U8(v >> 8), U8(v)) : (U8(v), U8(v >> 8)); }
  void U32(uint32_t v) { bigEndian_ ? (U16(v >> 16), U16(v & 0xffff)) : (U16(v & 0xffff), U16(v >> 16)); }
  // Stops at the first zero byte of the text, so zeros that belong to a format have to be written
  // as numbers.
  void Text(const char* text) { bytes += text; }
  std::string bytes;

private:
  bool bigEndian_;
};

}  // namespace

std::string TiffBytes(const QImage& image, bool bigEndian, int orientation) {
  enum { kShort = 3, kLong = 4 };
  const bool alpha = image.hasAlphaChannel();
  const unsigned samples = alpha ? 4 : 3;
  // Must equal the number of entry() calls below, because the offsets after it are computed from
  // it.
  const unsigned entries = (alpha ? 11 : 10) + (orientation ? 1 : 0);
  // The header takes 8 bytes, the entry count 2, each entry 12 and the closing zero 4. For RGB
  // without orientation that is 8 + 2 + 120 + 4 = 134, and the pixels start at 134 + 6 = 140.
  const uint32_t bitsOffset = 8 + 2 + entries * 12 + 4;
  const uint32_t pixelsOffset = bitsOffset + samples * 2;
  const uint32_t pixelBytes = uint32_t(image.width() * image.height()) * samples;
  ByteWriter out(bigEndian);
  out.Text(bigEndian ? "MM" : "II");
  out.U16(42);
  out.U32(8);
  out.U16(entries);
  auto entry = [&](unsigned tag, unsigned type, uint32_t count, uint32_t value) {
    out.U16(tag);
    out.U16(type);
    out.U32(count);
    // A single short fills the first two bytes of the four-byte value field. Written as a U32 in
    // big-endian order it would land in the last two and be read as 0.
    if (type == kShort && count == 1) {
      out.U16(value);
      out.U16(0);
    } else {
      out.U32(value);
    }
  };
  // TIFF wants the entries in ascending order of tag, which is why the optional ones stand in the
  // middle and at the end.
  entry(256, kLong, 1, uint32_t(image.width()));
  entry(257, kLong, 1, uint32_t(image.height()));
  // Three or four shorts do not fit in the value field, so it holds the offset at which they are
  // written after the directory.
  entry(258, kShort, samples, bitsOffset);
  entry(259, kShort, 1, 1);
  entry(262, kShort, 1, 2);
  entry(273, kLong, 1, pixelsOffset);
  if (orientation) entry(274, kShort, 1, uint32_t(orientation));
  entry(277, kShort, 1, samples);
  // All rows form one strip, so one offset and one byte count are enough.
  entry(278, kLong, 1, uint32_t(image.height()));
  entry(279, kLong, 1, pixelBytes);
  entry(284, kShort, 1, 1);
  if (alpha) entry(338, kShort, 1, 2);
  out.U32(0);
  for (unsigned i = 0; i < samples; ++i) out.U16(8);
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb p = argb.pixel(x, y);
      out.U8(qRed(p));
      out.U8(qGreen(p));
      out.U8(qBlue(p));
      if (alpha) out.U8(qAlpha(p));
    }
  return out.bytes;
}

std::string IcoBytes(const QImage& image, int entries, int claimedEntries) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  ByteWriter out(false);
  out.U16(0);
  out.U16(1);
  // A negative claim, the default, means the true number of entries.
  out.U16(unsigned(claimedEntries < 0 ? entries : claimedEntries));
  for (int i = 0; i < entries; ++i) {
    out.U32(0);  // 256 pixels or more each way, no palette
    out.U16(1);
    out.U16(32);
    out.U32(uint32_t(png.size()));
    // Every entry points at the one PNG after the directory: with 3 entries at 6 + 48 = 54. The
    // true count is used here, whatever the header claims.
    out.U32(uint32_t(6 + 16 * entries));
  }
  return out.bytes + png.toStdString();
}

std::string JpegBytes(const QImage& image, int orientation) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "jpeg").write(image);
  if (!orientation) return jpeg.toStdString();
  // An Exif block right after the start marker: a little-endian TIFF header and one entry.
  ByteWriter exif(false);
  exif.Text("Exif");
  exif.U16(0);
  exif.Text("II");
  exif.U16(42);
  // Offsets in this block count from the "II", not from the start of the JPEG.
  exif.U32(8);
  exif.U16(1);
  exif.U16(274);
  exif.U16(3);
  exif.U32(1);
  exif.U16(uint32_t(orientation));
  exif.U16(0);
  exif.U32(0);
  // JPEG segment lengths are big-endian whatever the order inside the Exif block, hence a second
  // writer.
  ByteWriter segment(true);
  segment.U8(0xFF);
  segment.U8(0xE1);
  // The length counts its own two bytes but not the marker: 32 bytes of Exif give 34.
  segment.U16(uint32_t(exif.bytes.size() + 2));
  return jpeg.left(2).toStdString() + segment.bytes + exif.bytes + jpeg.mid(2).toStdString();
}

namespace {

// These hang together: 3-bit pixels take the codes 0 to 7, so clear is 8, end is 9 and a code
// needs 4 bits. Index 7 is kept for clear pixels, which leaves 0 to 6 for colours.
constexpr unsigned kClear = 8, kEnd = 9, kTransparent = 7, kCodeBits = 4;

// LZW with a clear code before every two pixels, so that codes stay 4 bits wide and no
// table entry is ever used: a valid if wasteful stream.
std::string LzwPixels(const std::vector<unsigned>& indices) {
  std::string bytes;
  uint32_t buffer = 0;
  int bits = 0;
  // Packs codes from the lowest bit up. The pixels 0 and 1 become the codes 8, 0, 1, 9 and so the
  // bytes 0x08 0x91.
  auto put = [&](unsigned code) {
    buffer |= code << bits;
    bits += kCodeBits;
    while (bits >= 8) {
      bytes.push_back(char(buffer & 0xff));
      buffer >>= 8;
      bits -= 8;
    }
  };
  for (size_t i = 0; i < indices.size(); ++i) {
    if (i % 2 == 0) put(kClear);
    put(indices[i]);
  }
  put(kEnd);
  // An odd number of codes leaves half a byte, which goes out with zeros above it: the single
  // pixel 2 gives 0x28 0x09.
  if (bits > 0) bytes.push_back(char(buffer & 0xff));
  return bytes;
}

}  // namespace

std::string GifBytes(const std::vector<QImage>& frames) {
  // All frames are indexed before anything is written, because the shared colour table comes ahead
  // of the first frame. There must be at least one frame, as the first gives the size of the whole
  // picture.
  std::vector<QRgb> palette;
  std::vector<std::vector<unsigned>> indexed;
  for (const QImage& frame : frames) {
    const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
    std::vector<unsigned> pixels;
    for (int y = 0; y < argb.height(); ++y)
      for (int x = 0; x < argb.width(); ++x) {
        const QRgb p = argb.pixel(x, y);
        if (qAlpha(p) == 0) {
          pixels.push_back(kTransparent);
          continue;
        }
        // A pixel is either clear or opaque here: partly transparent ones lose their alpha and
        // share the entry of the same opaque colour.
        auto found = std::find(palette.begin(), palette.end(), p | 0xff000000u);
        if (found == palette.end()) found = palette.insert(palette.end(), p | 0xff000000u);
        pixels.push_back(unsigned(found - palette.begin()));
      }
    indexed.push_back(pixels);
  }
  // An eighth colour would get index 7 and be shown as clear.
  EXPECT_LE(palette.size(), kTransparent);
  // The table must have exactly the 8 entries announced in the header, so unused ones are filled
  // up.
  palette.resize(kTransparent + 1, 0);
  ByteWriter out(false);
  out.Text("GIF89a");
  out.U16(unsigned(frames.front().width()));
  out.U16(unsigned(frames.front().height()));
  out.U8(0xA2);  // a global table of 8 colours
  out.U8(0);
  out.U8(0);
  for (QRgb c : palette) out.U8(qRed(c)), out.U8(qGreen(c)), out.U8(qBlue(c));
  for (size_t f = 0; f < frames.size(); ++f) {
    // This block applies to the image that follows it, so it comes before each frame. Its length
    // of 4 covers the flags, the two-byte delay and the transparent index.
    out.U8(0x21), out.U8(0xF9), out.U8(4), out.U8(0x05), out.U16(10), out.U8(kTransparent), out.U8(0);
    out.U8(0x2C), out.U16(0), out.U16(0), out.U16(unsigned(frames[f].width())), out.U16(unsigned(frames[f].height())), out.U8(0);
    // A decoder derives its first code width from this by adding one, and the clear code as 1 <<
    // 3, which must match kCodeBits and kClear.
    out.U8(kCodeBits - 1);
    const std::string data = LzwPixels(indexed[f]);
    // A block's length is a single byte, so 600 bytes go out as 255, 255 and 90. The zero length
    // after the loop ends the frame's data.
    for (size_t at = 0; at < data.size(); at += 255) {
      const std::string block = data.substr(at, 255);
      out.U8(unsigned(block.size()));
      out.bytes += block;
    }
    out.U8(0);
  }
  out.U8(0x3B);
  return out.bytes;
}

namespace {

void PaintPages(QPdfWriter& writer, const std::vector<PdfPage>& pages, void (*paint)(QPainter&, const PdfPage&)) {
  // At 72 dots per inch one painter unit is one point, and without margins the origin is the
  // page's corner. `pages` must not be empty.
  writer.setResolution(72);
  writer.setPageMargins(QMarginsF());
  // The painter opens the first page as it begins, so that page's size has to be set before. For
  // later pages it is set before newPage() for the same reason.
  writer.setPageSize(QPageSize(pages.front().points, QPageSize::Point));
  QPainter painter(&writer);
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      writer.setPageSize(QPageSize(pages[i].points, QPageSize::Point));
      writer.newPage();
    }
    paint(painter, pages[i]);
  }
}

}  // namespace

void WritePdf(const std::string& path, const std::vector<PdfPage>& pages) {
  QPdfWriter writer(QString::fromStdString(path));
  PaintPages(writer, pages, [](QPainter& painter, const PdfPage& page) {
    painter.fillRect(QRectF(QPointF(), page.points), page.colour);
  });
}

namespace {

// Writes the red-and-blue 200 x 100 page, then puts `boxes` in place of its media box and its
// empty annotation list, padded to the same length so that every offset of the file stays right.
void WriteRedAndBluePage(const std::string& path, QByteArray boxes) {
  {
    // The inner scope destroys the writer, so that the file is complete before it is opened again
    // below.
    QPdfWriter writer(QString::fromStdString(path));
    PaintPages(writer, {{QSizeF(200, 100), Qt::white}}, [](QPainter& painter, const PdfPage&) {
      painter.fillRect(QRectF(0, 0, 50, 50), Qt::red);
      painter.fillRect(QRectF(150, 50, 50, 50), Qt::blue);
    });
  }
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray pdf = file.readAll();
  static const QRegularExpression pageBoxes(R"(/Annots \d+ 0 R\s*/MediaBox \[[^\]]*\])");
  // Latin-1 turns each byte into one character, so positions in the match are also byte positions
  // in the file.
  const QRegularExpressionMatch match = pageBoxes.match(QString::fromLatin1(pdf));
  ASSERT_TRUE(match.hasMatch());
  ASSERT_LE(boxes.size(), match.capturedLength());
  boxes.append(QByteArray(match.capturedLength() - boxes.size(), ' '));
  pdf.replace(match.capturedStart(), match.capturedLength(), boxes);
  // Reading left the position at the end. The new content has the old length, so writing from the
  // start replaces all of it.
  file.seek(0);
  ASSERT_EQ(file.write(pdf), pdf.size());
}

}  // namespace

void WriteCroppedPdf(const std::string& path) {
  // PDF boxes give two corners, with y running upwards: the square painted at (150, 50) on a page
  // 100 high spans y from 0 to 50.
  WriteRedAndBluePage(path, "/MediaBox [0 0 200 100] /CropBox [150 0 200 50]");
}

void WriteTurnedPdf(const std::string& path) { WriteRedAndBluePage(path, "/MediaBox [0 0 200 100] /Rotate 90"); }

namespace {

// A PDF of these objects, numbered from 1, object 1 its catalogue, with a sound cross-reference
// table.
void WritePdfObjects(const std::string& path, const std::vector<std::string>& objects) {
  // One more than the objects, for the free entry 0 that opens the table.
  const std::string count = std::to_string(objects.size() + 1);
  std::string file = "%PDF-1.4\n";
  std::string table = "xref\n0 " + count + "\n0000000000 65535 f \n";
  for (size_t i = 0; i < objects.size(); ++i) {
    // The offset is taken before the object is appended: the first one is 9, the length of the
    // header line. Each entry must be exactly 20 bytes, line end included.
    table += QString("%1 00000 n \n").arg(file.size(), 10, 10, QChar('0')).toStdString();
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::string tableAt = std::to_string(file.size());
  WriteBytes(path, file + table + "trailer\n<< /Size " + count + " /Root 1 0 R >>\nstartxref\n" + tableAt + "\n%%EOF\n");
}

}  // namespace

void WriteLoopingPdf(const std::string& path) {
  WritePdfObjects(path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"});
}

void WriteEmptyPagesPdf(const std::string& path, int pages) {
  // Object 2 is reserved here and filled in once its kids are known, so that the pages are
  // numbered from 3.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
  std::string kids;
  for (int page = 0; page < pages; ++page) {
    // The number is taken before the page is added: two pages give "3 0 R 4 0 R".
    kids += (page ? " " : "") + std::to_string(objects.size() + 1) + " 0 R";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 0 0] >>");
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  WritePdfObjects(path, objects);
}

std::string WriteScriptedPdfHelper(const std::string& path, const std::string& script) {
  WriteBytes(path, "#!/bin/sh\n" + script + "\n");
  // Set after writing, as a newly created file is not executable.
  QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

QRgb PixelOf(const std::shared_ptr<Picture>& picture, int x, int y) {
  return picture->Surface().Image().pixel(x, y);
}

bool SameColour(QRgb a, QRgb b, int tolerance) {
  // Each channel is compared by itself and alpha is left out. With a tolerance of 2, 250 matches
  // 252 but not 253.
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

std::string BuiltPluginFolder() { return PLUMARO_PLUGIN_DIR; }

std::string BuiltPdfdrawPath() { return BuiltPluginFolder() + "/pdfdraw.so"; }

}  // namespace PictureFixtures
