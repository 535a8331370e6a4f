#pragma once
// Picture files written by the tests: images through Qt's writers, TIFF in both byte orders
// and GIF byte by byte (Qt writes neither a big-endian TIFF nor any GIF), PDFs through
// QPdfWriter.

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

class FolderItem;
class Picture;

namespace PictureFixtures {

// A folder that lives as long as the object.
class Folder {
public:
  std::string Path(const std::string& name) const;
  std::shared_ptr<FolderItem> Item(const std::string& name) const;

private:
  QTemporaryDir dir_;
};

// Top left red, top right green, bottom left blue, bottom right white.
QImage Quadrants(int width, int height);
// The same with its right half fully transparent and its bottom half (on the left) opaque.
QImage QuadrantsClearOnTheRight(int width, int height);

void WriteBytes(const std::string& path, const std::string& bytes);
// Writes the bytes over the file where it lies and puts its access and modification times back,
// as a copy onto it that keeps times leaves it (`cp -p`, `rsync -t`); again until the system's
// clock, which moves on every few milliseconds, has moved the time of its last change.
void OverwriteKeepingTimes(const std::string& path, const std::string& bytes);
// The image's file in the format, as Qt's writer writes it (a JPEG in progressive scans where
// asked).
std::string Encoded(const QImage& image, const char* format, bool progressive = false);
void WriteImage(const std::string& path, const QImage& image, const char* format);
// Uncompressed RGB, or RGBA when the image has an alpha channel; with an orientation tag
// (1 to 8, as cameras write it) when one is given.
std::string TiffBytes(const QImage& image, bool bigEndian, int orientation = 0);
// An icon file of `entries` entries that all hold the image, as PNG; its header may claim
// more entries than it holds.
std::string IcoBytes(const QImage& image, int entries, int claimedEntries = -1);
// A JPEG file, with an Exif orientation tag when one is given.
std::string JpegBytes(const QImage& image, int orientation = 0);
// Every frame in one palette of at most seven colours; fully transparent pixels stay clear.
std::string GifBytes(const std::vector<QImage>& frames);

struct PdfPage {
  QSizeF points;
  QColor colour;
};
// Each page filled with its colour.
void WritePdf(const std::string& path, const std::vector<PdfPage>& pages);
// One 200 x 100 point page, red in its top left 50-point square and blue in its bottom right
// one, whose crop box is the blue square: (150, 0, 50, 50) in PDF units.
void WriteCroppedPdf(const std::string& path);
// The same page uncropped and turned a quarter clockwise: shown 100 x 200.
void WriteTurnedPdf(const std::string& path);

// A PDF with a sound cross-reference table whose page tree holds itself as its only kid: QtPdf
// loops for ever opening it.
void WriteLoopingPdf(const std::string& path);
// A PDF of that many pages (none for 0), each with an empty media box: a page of no size.
void WriteEmptyPagesPdf(const std::string& path, int pages);

// An executable shell script at `path` that runs `script`, to stand in for the PDF helper; its
// path.
std::string WriteScriptedPdfHelper(const std::string& path, const std::string& script);

QRgb PixelOf(const std::shared_ptr<Picture>& picture, int x, int y);
bool SameColour(QRgb a, QRgb b, int tolerance = 0);

// The build's plug-in folder, holding the real pdfdraw.
std::string BuiltPluginFolder();
std::string BuiltPdfdrawPath();

}  // namespace PictureFixtures
