#pragma once
// Small picture files whose structure claims far more than their bytes hold: a chunk longer than
// the rest of the file, a canvas no byte draws, rows or pixels past the end. Each once cost a
// decoder of Qt's seconds and hundreds of megabytes or more before it gave up or gave a picture
// of nothing. Built byte by byte, without the test framework, so that the benchmarks make the
// same files; and the builders of the kinds, for sound pictures of the same kinds.

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace HostilePictures {

struct Case {
  const char* what;
  const char* name;  // a file name with its format's ending
  std::string bytes;
};

// The 78-byte PNG: a sound 1 x 1 picture, then after its image data a text chunk whose length
// says 0x7fffffff, and the file ends there.
std::string PngWithATextChunkBeyondItsEnd();
// The same picture's header, then a text chunk that claims as much, before any image data.
std::string PngWithATextChunkBeforeItsData();

// Every kind found, one file each.
std::vector<Case> Cases();

// An animated WebP of a canvas of width x height whose first (and only) frame, at its top left
// corner, is the image (written lossless by Qt).
std::string WebpAnimation(int width, int height, const QImage& frame);
// A BMP with a 40-byte header; `extra` (a palette or the bit fields' masks) comes between the
// header and the pixels.
std::string BmpBytes(int32_t width, int32_t height, int depth, uint32_t compression, const std::string& extra, const std::string& pixels);
// An uncompressed 32-bit TGA of width x height with its pixels and the footer that Qt's decoder
// knows it by.
std::string TgaBytes(int width, int height, const std::string& pixels);

}  // namespace HostilePictures
