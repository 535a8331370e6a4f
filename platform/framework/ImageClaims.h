#pragma once
// For the platform only, not for application code: whether encoded image bytes hold what their
// structure claims, checked before Qt's decoders see them. A decoder trusts a claim and pays
// for it before it finds the bytes missing (libpng reserves and fills a chunk's claimed length;
// the GIF, MNG and animated WebP decoders fill a canvas of the claimed size; the TGA decoder
// reads every claimed pixel past the end one call at a time), so a file of a few dozen bytes
// could cost seconds and gigabytes. What fails here is what the decoder would also fail on, or
// a canvas that neither the bytes nor the frames could ever have drawn; legitimately compressed
// pictures (one colour, run lengths) hold what they claim and pass.

#include <QIODevice>

namespace ImageClaims {

enum class Reach {
  Header,  // what reading the image's header reads (a PNG's chunks before its image data)
  Whole,   // what decoding the image reads
};

// Whether the image bytes that begin at `start` in the device and run to its end hold what
// reading image `index` of them, as far as `reach`, would take them to claim. Bytes of a format
// not checked here pass. The device's position is left where it was.
bool Held(QIODevice& device, qint64 start, Reach reach, int index = 0);

}  // namespace ImageClaims
