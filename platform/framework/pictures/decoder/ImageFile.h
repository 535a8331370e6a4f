#pragma once
// For the platform only, not for application code: image files decoded by Qt's image readers,
// never beyond the picture budget, and never bytes that claim more than they hold
// (ImageClaims.h): those read as bytes that do not decode. A format ("jpeg", "png", "tiff",
// "gif", "bmp") restricts reading to that decoder; an empty one reads a file in the format its
// name gives when that reader accepts it, as Qt does, and otherwise as its content says; a
// device's bytes as their content says. Photographs come the way up their orientation tag says,
// and sizes are those of the image as shown; those of a GIF, an MNG or an animated WebP are those
// of the canvas its decoder fills (ImageCanvas.h), told without filling it; that of an icon's PNG
// entry is the PNG's own, which its decoder makes whatever the icon's directory says
// (ImageClaims::IconPngOf), and the pixel budget is judged on it before it is decoded. A file is never held
// in memory: it is checked a window at a time and decoded from the disk; bytes already in memory
// (a document's picture) are checked and decoded where they lie. A device that cannot be read
// twice (a pipe, a FIFO) is read once into memory, up to 256 MB (beyond, it does not decode), and
// then read like bytes in memory. A decoder is shown the bytes with what it would inflate and
// the program never uses (a PNG's text) hidden (ImageClaims.h) and no byte of them copied.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>

namespace ImageFile {

// Qt's limit on what one image decoder may allocate stays on for the whole process, set above
// what the picture budget lets through (8 bytes a pixel for 16-bit channels), so that the
// budget, checked first, decides what is refused; Qt's limit still stops a decoder that would
// allocate far beyond what the image's header announced. Every reader calls this.
void KeepAllocationLimit();

// A file's images asked about in a row: the file is opened once and kept open while the object
// lives, and one reader answers for as long as the questions follow its order (the count, then
// the size and pixels of one image), so that a reader that scans the whole file before it
// answers anything (ICNS) scans it once for them, and an image decoded to tell its size is not
// decoded again. A file rewritten while it is open (its size, modification or change time
// changed since) is checked again before its new bytes are decoded. Count, Size and Read below
// each open the file anew.
// Its images are asked for one after the other until one can be made (the general importer looks
// for a file's first picture so): the entries of an icon, the elements an ICNS table names or the
// frames of an animation may all name one picture that fails only once it is decoded, or all be
// drawn on one canvas filled before each is decoded, and each would fail for as much again. So
// an image is not decoded, and reads as none, where the decodings of the file that made no image
// have cost as many pixels as its own would fill, and more than a few megapixels: the attempts
// together cost at most about two decodings of the largest beyond those few megapixels, every
// image decoded being larger than all the failures before it, and one decoding where they all
// name the same large picture. An image that is missing, refused before it is decoded
// (ImageClaims.h, the picture budget) or of a size unknown before it is decoded costs nothing
// here, and failures within those few megapixels (an icon's elements that a decoder refuses at
// once, counted at their size all the same) never stop the next from being tried: a file whose
// first images are missing or refused shows its first good one as before. A file rewritten
// since is tried afresh.
class Opened {
public:
  explicit Opened(const QString& path, const QByteArray& format = {});
  ~Opened();
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;

  int Count();
  QSize Size(int index);
  QImage Read(int index, QSize scaledSize = {});

private:
  struct State;
  std::unique_ptr<State> state_;
};

// The decodings this process has run, whether they made an image or not: what reading a file
// costs, told by count where a time would not tell it.
int64_t Decodings();

// The number of images the file holds; 0 when no image of it can be read.
int Count(const QString& path, const QByteArray& format = {});

// The size of image `index` (from 0); empty when there is none.
QSize Size(const QString& path, int index, const QByteArray& format = {});

// Image `index`, scaled to `scaledSize` (a size as shown) when one is given; a null image when
// it cannot be read. An image above the pixel budget, or one there is no memory left to decode,
// raises OutOfMemoryException.
QImage Read(const QString& path, int index, const QByteArray& format = {}, QSize scaledSize = {});

// What the header of the first image of a device's bytes tells, without decoding it.
struct Header {
  QByteArray Format;  // "jpeg", "png", ...; empty when no reader knows the bytes
  QSize Size;         // as shown
};
Header ReadHeader(QIODevice& device);

// The first image held by bytes read from a device, the same way as from a file; `format` is
// set to the format they were found to hold. The device is left wherever its decoder stopped
// reading (at its end, for one that cannot be read twice): not a place to go on reading from.
QImage Read(QIODevice& device, QByteArray& format, QSize scaledSize = {});

// Whether JPEG bytes hold their picture in one scan, so that it can be decoded at a fraction of
// its size in a fraction of its memory (JpegScans.h).
bool IsSingleScanJpeg(std::string_view bytes);

}  // namespace ImageFile
