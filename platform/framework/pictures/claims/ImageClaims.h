#pragma once
// For the platform only, not for application code: whether encoded image bytes hold what their
// structure claims, checked before Qt's decoders see them. A decoder trusts a claim and pays for
// it before it finds the bytes missing (libpng reserves a chunk's claimed length; the TGA decoder
// reads every claimed pixel past the end one call at a time), so a file of a few dozen bytes
// could cost seconds and gigabytes. Only damaged files fail, those whose structure runs past the
// end of their bytes:
// - a PNG or MNG chunk whose data runs past the end (a cut checksum claims nothing: a PNG that
//   ends inside the checksum of its end chunk is whole);
// - a PNG chunk, in the PNG of an ICO or CUR entry or of an ICNS image (an element, one in a
//   variant container, or an entry of its table of contents wherever the table puts it, as Qt's
//   reader finds them: IcnsEntries.h), whose data runs past the end of the entry's bytes;
// - the raw pixels of an ICNS image, or of its mask, past the end, or its run lengths ending
//   before they draw every pixel: Qt's reader reads zeros past the end a call at a time, or leaves
//   the pixels unset (IcnsEntries.h);
// - the rows of an uncompressed BMP (the padding of its last row aside), or the pixels of an
//   uncompressed TGA, past the end.
// Well-formed bytes never fail: a size that a header claims is for the pixel budget to judge
// (ImageCanvas.h), and costs what a well-formed picture of that size costs. But for bounds on
// what a decoder walks through for every part of a file, however small the part:
// - a JPEG of more scans than kMostJpegScans, or of more comment, APP1 and APP2 segments than
//   kMostJpegKeptSegments (JpegScans.h), which no encoder writes;
// - a TIFF image of a JPEG tile or strip of more scans than kMostTiffJpegScans, or of more kept
//   segments than a JPEG alone (TiffJpegParts.h);
// - an ICNS icon of more entries than kMostIcnsEntries (its elements, those in its variant
//   containers, and the entries of its table of contents), which no icon family holds, counted
//   for its header too: Qt's reader walks every element to find any image.

#include <QSize>
#include <QtGlobal>

#include <functional>
#include <optional>

class ImageBytes;

namespace ImageClaims {

enum class Reach {
  Header,  // what reading the image's header reads (a PNG's chunks before its image data)
  Whole,   // what decoding the image reads
  // What decoding the image reads beyond a header already found held: the whole but for the
  // checks the header's made already, over the whole file (a JPEG's parts).
  BeyondHeader,
};

// A byte shown to a decoder in place of the one at `At`.
struct ByteEdit {
  qint64 At;
  char Byte;
};

// Whether the bytes hold what reading image `index` of them, as far as `reach`, would take them
// to claim. Bytes of a format not checked here pass. Found on the way, `hide` (when given) is
// handed the edits that hide from the decoder the text chunks of a PNG (also one in an icon) as
// far as `reach`: libpng inflates every one into the image's text, which the program never shows,
// a few hundred kilobytes into gigabytes. Each is renamed a private chunk, which libpng skips, and
// its checksum mended; small ones that follow one another are joined into one such chunk, so that
// the edits stay few however many chunks a file holds. No byte moves, so the offsets of an icon's
// entries stay right.
using Hide = std::function<void(ByteEdit)>;
bool Held(ImageBytes& bytes, Reach reach, int index = 0, const Hide& hide = {});

// The bytes of padding that the last row of an uncompressed BMP lacks, where the file ends inside
// it (a few writers leave it out); 0 for other bytes. Qt's BMP decoder reads a row whole or not
// at all: it would leave that row unset (16 and 24 bits a pixel) or blank (4 bits), and is shown
// the bytes followed by that many zeros.
qint64 MissingBmpPadding(ImageBytes& bytes);

// The size of the PNG that Qt's ICO, CUR or ICNS reader decodes for image `index`: its own header's,
// whatever the icon's directory says, where the image is a PNG; the reader makes the image at that
// size before it is scaled. Nothing for other bytes. Qt's ICNS reader tells no size before
// decoding: there the PNG's size bounds the image for the budget, and the size of the image is
// the decoded one's, as for a raw image (a document's bytes and a pipe's, read for a size told
// first, give no ICNS picture).
struct IconPng {
  QSize Size;
  bool OfTheImage;  // the size of image `index` itself, rather than one that bounds it
};
std::optional<IconPng> IconPngOf(ImageBytes& bytes, int index);

// Qt's decoder reads a 16-bit RGB PNG that has a transparency chunk, which names the colour of its
// clear pixels, as rows of 8 bytes a pixel where they hold 6: it draws every pixel wrong and
// leaves a quarter of them as the memory held. Such a PNG, alone or an icon's, is shown to the
// decoder with that chunk hidden (Held), which it reads right, opaque, and the pixels of the
// colour the chunk names are made clear in what it decodes.
struct ClearColour {
  quint16 Red, Green, Blue;
  bool operator==(const ClearColour&) const = default;
};
// The colour that the transparency chunk hidden from the PNG of image `index` (alone or an icon's)
// names, as libpng takes it: the first chunk of 6 bytes with a right checksum before the image
// data. Nothing for other bytes.
std::optional<ClearColour> HiddenClearColourOf(ImageBytes& bytes, int index);

// The icon types are a few dozen, each once in a family: a family lists 60 or so at most, each
// element again in its table of contents. 256 cost Qt's decoder some 20 ms.
constexpr int kMostIcnsEntries = 256;

}  // namespace ImageClaims
