#pragma once
// Small picture files whose structure claims far more than their bytes hold: a chunk longer than
// the rest of the file, rows or pixels past the end, a size that a few bytes announce. Each once
// cost a decoder of Qt's seconds and hundreds of megabytes or more before it gave up or gave a
// picture of nothing. Built byte by byte, without the test framework, so that the benchmarks
// make the same files; and the builders of the kinds, for sound pictures of the same kinds.

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace HostilePictures {

struct Case {
  const char* what;
  const char* name;  // a file name with its format's ending
  std::string bytes;
  int image = 0;  // the image read, from 0
};

// The 78-byte PNG: a sound 1 x 1 picture, then after its image data a text chunk whose length
// says 0x7fffffff, and the file ends there.
std::string PngWithATextChunkBeyondItsEnd();
// The same picture's header, then a text chunk that claims as much, before any image data.
std::string PngWithATextChunkBeforeItsData();

// A field of four bytes, least significant first (BMP, ICO, RIFF).
std::string Little32(uint32_t v);

// A PNG or MNG chunk of the type and data, with its length and checksum.
std::string Chunk(const std::string& type, const std::string& data);
// The PNG (ending with its 12-byte end chunk) with the chunks put before its end chunk.
std::string PngWithChunksBeforeItsEnd(const std::string& png, const std::string& chunks);

// Every kind of damaged file found, one file each: a structure that runs past the end.
std::vector<Case> Cases();

// A picture that claims a size in a few bytes, and a well-formed picture of the same format and
// size: the one may cost what the other costs, no more.
struct Twins {
  Case claiming;
  Case wellFormed;
};
// Every such kind found, at 10000 x 10000 pixels; the well-formed ones are of one colour, the
// cheapest of their size to decode.
std::vector<Twins> ClaimingTwins();

// Sound pictures after millions of empty chunks, sub-blocks or elements, which a walk through
// their structure must take one at a time: a WebP, a GIF comment and an ICNS icon, each in two
// sizes.
std::vector<Case> ManyChunkFiles();
// Files whose every part, however few bytes it takes, costs their decoder a walk through the
// whole picture, a walk through a list, a regular expression, megabytes of text or a pixel (text
// chunks that inflate, scans of runs of empty blocks, JPEG comments, empty icon elements, GIF
// frames larger than their screen and data that draws beyond its frame), each beside a
// well-formed picture of its format and about its size: a PNG, a JPEG or an ICNS icon of noise,
// a progressive JPEG of its size as Qt's writer writes it, of one grey level, or a GIF of one
// colour of the size of the screen or of the frame the decoder goes through. Then icons whose
// content costs as much inside an ICNS variant container, or under a directory that says less
// than its PNG's own header, or read from their second image on, each beside the same content
// alone.
std::vector<Twins> CostlyPartTwins();
// ICNS icons whose table of contents names a PNG inside another element (once, or 16 times with
// lengths of 0), or claims raw pixels that the file does not hold, each beside the same content as
// an element, or the icon with all its pixels: a 16000 x 16000 PNG of one colour, a 100 x 100 PNG
// of 10 text chunks inflating to 7.9 MB each, and a raw 4096 x 4096 icon claimed in 40 bytes.
std::vector<Twins> IcnsContentsTwins();
// An ICNS icon of `elements` empty elements, inside a variant container of the type given (such
// as "tile" or "odrp") where one is, then one holding a blue 16 x 16 PNG.
std::string ManyElementIcns(int elements, const std::string& container = "");
// An ICNS icon of one element holding the PNG, inside a variant container of the type given where
// one is.
std::string IcnsOf(const std::string& png, const std::string& container = "");
// An ICNS element: its type, its length (its head's 8 bytes included) and its data.
std::string IcnsElement(const std::string& type, const std::string& data);
// An ICNS icon whose table of contents lists an entry of each type and length given (a head's 8
// bytes included, as an element's), before the elements.
struct IcnsListed {
  std::string type;
  uint32_t length;
};
std::string IcnsListing(const std::vector<IcnsListed>& contents, const std::string& elements);
// An ICNS icon whose table of contents names the PNG 24 bytes into a junk element that holds it,
// where no element starts: an entry of 24 bytes over the start of that element's data, then the
// PNG's own length; or, where the table names it `times` times, a length of 0 for each, which
// makes Qt's reader leave each entry where the last one is, its data running to the end of the
// file.
std::string IcnsNamingInsideAnElement(const std::string& png, int times = 1);
// An ICNS icon whose table of contents claims a raw 32-bit icon of side x side pixels (it32), in
// 40 bytes: its element holds 8 bytes of them. And the same icon with all its pixels, of one
// colour.
std::string IcnsClaimingRawPixels(int side);
std::string IcnsOfRawPixels(int side);
// An icon (type 1) or a cursor (type 2) whose one entry, said to be side x side (0 for 256), holds
// the PNG.
std::string IcoOf(const std::string& png, int type = 1, int side = 1);
// Pictures whose images all fail once decoded, each image naming the same failing picture: an icon
// of `entries` entries naming one PNG; an ICNS icon whose table of contents names one PNG element
// `times` times, each entry of length 0; an animated WebP of a canvas of side x side whose `frames`
// frames of its size are cut after their header.
std::string IcoOfEntries(const std::string& png, int entries);
// An icon of an entry for each image (a PNG, or any bytes), in their order.
std::string IcoOfImages(const std::vector<std::string>& images);
std::string IcnsTableNaming(const std::string& png, int times);
std::string WebpOfCutFrames(int side, int frames);
// The PNG with the checksum of its last chunk before its end chunk made wrong: libpng finds it
// once it has decoded the image.
std::string WithABadLastChecksum(const std::string& png);
// A PNG whose header says width x height, over 100 zero bytes of image data.
std::string PngHeaderOver(uint32_t width, uint32_t height);
// A PNG of side x side pixels of one colour, compressed as encoders compress it.
std::string OneColourPng(int side);
// A 100 x 100 PNG with `chunks` compressed text chunks before its image data, each inflating to
// 7.9 MB.
std::string PngOfInflatingText(int chunks);

// An animated WebP of a canvas of width x height (with an alpha channel) whose first (and only)
// frame, at its top left corner, is the image (written lossless by Qt).
std::string WebpAnimation(int width, int height, const QImage& frame);
// The same whose frame's header says frameWidth x frameHeight over the frame chunk (a WebP
// chunk: its type, length and data).
std::string WebpAnimation(int width, int height, int frameWidth, int frameHeight, const std::string& frameChunk);
// A lossless WebP of width x height of one opaque colour, hand-built: every pixel is the only
// symbol of its codes, so that it takes no bit.
std::string OneColourWebp(int width, int height);
// A GIF of width x height of one colour, compressed as GIF encoders compress it.
std::string OneColourGif(int width, int height);
// A frame of a GIF: where it lies on the screen, its size, and how many pixels of one colour its
// data draws (as many as it holds, unless given).
struct GifFrame {
  int left, top, width, height;
  int64_t pixels = -1;
  bool interlaced = false;
};
// A GIF of a screen of width x height holding the frames, compressed as GIF encoders compress them.
std::string GifOfFrames(int width, int height, const std::vector<GifFrame>& frames);
// A GIF of one frame, `width` wide, of the indices (below 2 to the `leastCodeBits`), each the
// grey level of its value, compressed as GIF encoders compress them: strings grow the table, codes widen
// with it, and a full table is cleared or kept as it is. Its screen and frame claim `claimedRows`.
std::string GreyGif(const std::vector<uint8_t>& indices, int width, uint32_t leastCodeBits, bool clearWhenFull, int claimedRows);
// A BMP with a 40-byte header; `extra` (a palette or the bit fields' masks) comes between the
// header and the pixels.
std::string BmpBytes(int32_t width, int32_t height, int depth, uint32_t compression, const std::string& extra, const std::string& pixels);
// A 24-bit BMP with the 12-byte header of OS/2 bitmaps; a negative height stores the rows top
// down.
std::string Os2BmpBytes(int16_t width, int16_t height, const std::string& pixels);
// A grey progressive JPEG of side x side pixels of one level, of a scan of its DC coefficients
// and then `acScans` scans of its other coefficients, each a run of empty blocks over the whole
// picture: a few bytes a scan, each scan a walk through every block for the decoder. And the same
// of width x height.
std::string ProgressiveJpegOfScans(int side, int acScans);
std::string ProgressiveJpegOfScans(int width, int height, int acScans);

// A grey JPEG of width x height of one level, as Qt's writer writes it, cut as libtiff writes
// the JPEG of a tile or strip: its quantisation and Huffman tables, between a start and an end
// of image, for a TIFF's JPEGTables; and the rest, without the tables that come before its first
// scan nor its application segments, for the tile or strip.
struct JpegParts {
  std::string tables, image;
};
JpegParts GreyJpegParts(int width, int height, bool progressive = false);
// The JPEG cut the same way.
JpegParts TiffJpegParts(const std::string& jpeg);

// How a TIFF's picture is cut: tiles of width x height, or strips of `height` rows where the
// width is 0.
struct TiffCut {
  int width = 0, height = 0;
};
// A page of a grey TIFF of width x height pixels, compressed as JPEG (7, or the old style, 6),
// whose every tile or strip holds `part`: a copy of it each, or, where `shared`, one copy that
// every offset points to; `tables`, where given, are its JPEGTables.
// What a hostile writer may add: a second Compression entry of `compressionAgain` right after the
// first (none where 0); a second offsets entry right after the first, naming one copy of
// `partAgain` for every tile or strip (none where empty), the byte counts then covering the
// longer of the two parts; byte counts that each say `claimedLength` instead (where not
// negative), with zeros after the parts so that the bytes they claim lie in the file; no byte
// counts at all (`withoutByteCounts`).
struct JpegTiffPage {
  int width = 0, height = 0;
  TiffCut cut;
  std::string part;
  std::string tables;
  bool shared = false;
  int compression = 7;
  int compressionAgain = 0;
  std::string partAgain = {};
  int64_t claimedLength = -1;
  bool withoutByteCounts = false;
};
// A TIFF of the pages, in the byte order asked for, each page's data before its directory.
std::string JpegTiffBytes(const std::vector<JpegTiffPage>& pages, bool bigEndian = false);
// An uncompressed 32-bit TGA of width x height with its pixels and the footer that Qt's decoder
// knows it by.
std::string TgaBytes(int width, int height, const std::string& pixels);
// A JPEG of the image, progressive or not, whose header claims width x height: the decoder reads
// the image's data into the top left corner and fills the rest, as for any JPEG cut short.
std::string JpegClaimingSize(const QImage& image, int width, int height, bool progressive = false);
// An MNG of a frame of width x height that holds the PNG's image at its top left corner.
std::string MngOfPng(uint32_t width, uint32_t height, const std::string& png);

}  // namespace HostilePictures
