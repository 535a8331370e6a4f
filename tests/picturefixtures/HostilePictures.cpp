#include "HostilePictures.h"

#include <QBuffer>
#include <QImageWriter>

#include <array>
#include <string_view>

namespace HostilePictures {

namespace {

constexpr uint32_t kClaimed = 0x7fffffff;
constexpr int kFoundPngBytes = 78;

std::string Big32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string Little16(uint32_t v) { return {char(v), char(v >> 8)}; }
std::string Little24(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16)}; }
std::string Little32(uint32_t v) { return Little16(v & 0xffff) + Little16(v >> 16); }

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG or MNG chunk with its length and checksum.
std::string Chunk(const std::string& type, const std::string& data) {
  return Big32(static_cast<uint32_t>(data.size())) + type + data + Big32(Crc32(type + data));
}

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
const std::string kMngSignature("\x8aMNG\r\n\x1a\n", 8);

// The signature and the header of a 1 x 1 RGB PNG, and its image data: one row, filter none.
std::string PngHead() { return kPngSignature + Chunk("IHDR", Big32(1) + Big32(1) + std::string("\x08\x02\0\0\0", 5)); }
std::string PngData() {
  // qCompress puts the length before the zlib stream.
  return Chunk("IDAT", qCompress(QByteArray("\0\xff\0\0", 4), 9).mid(4).toStdString());
}

// The head of a text chunk claiming kClaimed bytes, with the start of its text.
std::string ClaimingTextChunk() { return Big32(kClaimed) + "tEXtComment" + '\0'; }

std::string IcoOf(const std::string& png) {
  const uint32_t directoryBytes = 6 + 16;
  return Little16(0) + Little16(1) + Little16(1) + std::string("\x01\x01\0\0", 4) + Little16(1) + Little16(32) +
         Little32(static_cast<uint32_t>(png.size())) + Little32(directoryBytes) + png;
}

std::string IcnsOf(const std::string& png) {
  const auto elementBytes = static_cast<uint32_t>(8 + png.size());
  return "icns" + Big32(8 + elementBytes) + "ic07" + Big32(elementBytes) + png;
}

// A GIF of a screen of width x height with two colours, whose one frame of frameWidth x
// frameHeight holds a single pixel's data.
std::string Gif(uint32_t width, uint32_t height, uint32_t frameWidth, uint32_t frameHeight) {
  const std::string colours("\0\0\0\xff\xff\xff", 6);
  const std::string onePixel("\x02\x02\x44\x01\0", 5);  // code size, a sub-block: clear, 0, end; no more
  return "GIF89a" + Little16(width) + Little16(height) + std::string("\x80\0\0", 3) + colours + "," + Little16(0) + Little16(0) +
         Little16(frameWidth) + Little16(frameHeight) + std::string(1, '\0') + onePixel + ";";
}

std::string MngFrame(uint32_t width, uint32_t height) {
  return kMngSignature + Chunk("MHDR", Big32(width) + Big32(height) + Big32(1) + std::string(16, '\0')) + Chunk("MEND", "");
}

QImage OnePixel() {
  QImage pixel(1, 1, QImage::Format_RGB32);
  pixel.fill(Qt::red);
  return pixel;
}

std::string RiffChunk(const std::string& type, const std::string& data) {
  return type + Little32(static_cast<uint32_t>(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}

}  // namespace

std::string PngWithATextChunkBeyondItsEnd() {
  std::string png = PngHead() + PngData() + ClaimingTextChunk();
  // The rest of the text, up to where the file was found to end.
  if (png.size() < kFoundPngBytes) png.append(kFoundPngBytes - png.size(), 'x');
  return png;
}

std::string PngWithATextChunkBeforeItsData() { return PngHead() + ClaimingTextChunk(); }

std::string WebpAnimation(int width, int height, const QImage& frame) {
  QByteArray written;
  QBuffer buffer(&written);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "webp");
  writer.setQuality(100);  // lossless: a VP8L chunk after the RIFF header
  writer.write(frame);
  const std::string frameChunk = written.mid(12).toStdString();
  const auto side = [](int pixels) { return Little24(static_cast<uint32_t>(pixels - 1)); };
  const std::string canvas = RiffChunk("VP8X", std::string("\x02\0\0\0", 4) + side(width) + side(height));
  const std::string animation = RiffChunk("ANIM", std::string(6, '\0'));
  const std::string firstFrame =
      RiffChunk("ANMF", Little24(0) + Little24(0) + side(frame.width()) + side(frame.height()) + Little24(100) + std::string(1, '\0') + frameChunk);
  const std::string body = "WEBP" + canvas + animation + firstFrame;
  return "RIFF" + Little32(static_cast<uint32_t>(body.size())) + body;
}

std::string BmpBytes(int32_t width, int32_t height, int depth, uint32_t compression, const std::string& extra, const std::string& pixels) {
  const auto pixelsAt = static_cast<uint32_t>(14 + 40 + extra.size());
  const std::string info = Little32(40) + Little32(static_cast<uint32_t>(width)) + Little32(static_cast<uint32_t>(height)) + Little16(1) +
                           Little16(static_cast<uint32_t>(depth)) + Little32(compression) + std::string(20, '\0');
  return "BM" + Little32(static_cast<uint32_t>(pixelsAt + pixels.size())) + Little32(0) + Little32(pixelsAt) + info + extra + pixels;
}

std::string TgaBytes(int width, int height, const std::string& pixels) {
  // An identification of one byte: a TGA whose first bytes are 0, 0, 2, 0 reads as a cursor.
  const std::string header = std::string("\x01\0\x02", 3) + std::string(9, '\0') + Little16(static_cast<uint32_t>(width)) +
                             Little16(static_cast<uint32_t>(height)) + std::string("\x20\x08", 2) + "x";
  return header + pixels + std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
}

std::vector<Case> Cases() {
  const std::string claimingPng = PngWithATextChunkBeyondItsEnd();
  const std::string bitFields = Little32(0xff0000) + Little32(0xff00) + Little32(0xff);
  return {
      {"a 1 x 1 PNG whose text chunk after the image data claims 2 GiB", "text-chunk-after-the-data.png", claimingPng},
      {"a 1 x 1 PNG whose text chunk before the image data claims 2 GiB", "text-chunk-before-the-data.png", PngWithATextChunkBeforeItsData()},
      {"an icon whose PNG entry has a text chunk claiming 2 GiB", "png-entry-claiming-beyond.ico", IcoOf(claimingPng)},
      {"an ICNS icon whose PNG element has a text chunk claiming 2 GiB", "png-element-claiming-beyond.icns", IcnsOf(claimingPng)},
      {"a GIF screen of 10000 x 10000 around a 1 x 1 frame", "screen-beyond-its-bytes.gif", Gif(10000, 10000, 1, 1)},
      {"a GIF of an empty screen whose frame of 10000 x 10000 holds one pixel", "frame-beyond-its-bytes.gif", Gif(0, 0, 10000, 10000)},
      {"an MNG frame of 10000 x 10000 and nothing else", "frame-beyond-its-bytes.mng", MngFrame(10000, 10000)},
      {"an animated WebP canvas of 10000 x 10000 whose first frame is 1 x 1", "canvas-beyond-its-frame.webp",
       WebpAnimation(10000, 10000, OnePixel())},
      {"an uncompressed TGA of 2000 x 2000 without its pixels", "pixels-beyond-the-end.tga", TgaBytes(2000, 2000, "")},
      {"an uncompressed 32-bit BMP of 10000 x 10000 without its rows", "rows-beyond-the-end.bmp", BmpBytes(10000, 10000, 32, 3, bitFields, "")},
  };
}

}  // namespace HostilePictures
