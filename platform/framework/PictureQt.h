#pragma once
// For the platform only, not for application code: pictures to and from Qt images (the picture
// readers, picture <-> bytes, drawing a picture with its mask).

#include <QImage>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "Picture.h"

// The last composition of a picture with its mask, and the states it was built from.
struct MaskedImageCache {
  QImage Image;
  uint64_t PictureStamp = 0;
  uint64_t MaskStamp = 0;
};

// A decoded image split as FromImage splits it: its pixels, and its alpha as a mask (null when
// it has none, or an alpha channel opaque all over); whether the image had an alpha channel.
struct SplitImage {
  QImage Pixels;
  QImage Mask;
  bool WithAlpha = false;
};

// The pixels of a picture at a size: an image of exactly that size, or a null one when they
// cannot be made.
using PixelMaker = std::function<QImage(QSize size)>;

// What a picture's pixels are made of when they are needed: the encoded bytes it was read from,
// or a maker that draws them at any size; with its size and the states of its pixels and its
// mask then, and whether a document may hold those bytes as they are.
struct PictureOrigin {
  std::shared_ptr<const std::string> Bytes;
  // Set for a picture drawn at the size it is needed (Bytes is then nil).
  PixelMaker Make;
  int32_t Width = 0;
  int32_t Height = 0;
  uint64_t PictureStamp = 0;
  std::shared_ptr<Picture> Mask;
  uint64_t MaskStamp = 0;
  bool Written = true;
  // The bytes failed to decode: the pixels made of them are mid-grey.
  bool Undecodable = false;
  // A decoding at a smaller size under way on a worker thread, and that size.
  std::shared_future<QImage> Ahead;
  QSize AheadSize;
  // The whole decoding of a PNG (FromPngDecodedAhead): not started yet, or under way on a
  // worker thread and not yet taken.
  bool WholePending = false;
  std::future<SplitImage> Whole;
};

class PictureQt {
public:
  // Remembers the encoded bytes (a JPEG or PNG file's own) that the picture was just made
  // from, for as long as neither its pixels nor its mask change; `written`: they are also the
  // bytes to write for it (not those of an alpha channel the picture dropped as opaque).
  static void KeepOwnBytes(Picture& picture, std::shared_ptr<const std::string> bytes, bool written = true);
  // Those bytes while the picture is still exactly what they hold; nil otherwise.
  static std::shared_ptr<const std::string> BytesHoldingIt(const Picture& picture);
  // The same, when they are also the bytes to write for it.
  static std::shared_ptr<const std::string> OwnBytes(const Picture& picture);

  // A picture of the image that encoded bytes without transparency hold, whose header says it
  // is width x height: it keeps the bytes and decodes them only when its pixels are first
  // needed. Drawn scaled down whole before that, it is decoded at the size it is drawn, which
  // the decoder does faster (a JPEG's by a power of two on the way) and in a fraction of the
  // memory. Bytes that fail to decode then give a mid-grey picture, as the decoders do for
  // the parts of a picture they cannot read.
  // Its size may be beyond the pixel budget (a photograph of up to 65535 pixels a side): such a
  // picture is only ever decoded smaller, and whatever needs its full pixels (drawing into it,
  // a mask, drawing a part of it) is refused as beyond the budget. A larger side is refused.
  static std::shared_ptr<Picture> FromEncoded(std::shared_ptr<const std::string> bytes, int32_t width, int32_t height);
  // A picture of width x height pixels (within the budget) whose pixels `make` draws when they
  // are needed, as an encoded picture is decoded: drawn scaled down whole, at the size it is
  // drawn. Drawing goes on the calling thread; `make` failing gives a mid-grey picture.
  static std::shared_ptr<Picture> FromMaker(PixelMaker make, int32_t width, int32_t height);
  // The pixels such a picture, not made whole yet, is written with: made at its size, or scaled
  // down in proportion to at most `largestPixels`. Null for every other picture.
  static QImage MadeForWriting(const Picture& picture, int64_t largestPixels);
  // A picture of PNG bytes whose header says it is width x height, kept as KeepOwnBytes keeps
  // them. Its pixels and its mask, as FromImage makes them, are decoded whole on a worker thread
  // from the first DecodeAhead, so that other work goes on meanwhile, and taken when first
  // needed (Settle); nothing is decoded before, so that a document read no further costs none.
  static std::shared_ptr<Picture> FromPngDecodedAhead(std::shared_ptr<const std::string> bytes, int32_t width, int32_t height);
  // For such a picture: waits for its decoding (or decodes it now, when not started) and takes
  // its pixels and its mask, once; a failure to allocate raises here. False when its bytes did
  // not decode (it is then mid-grey); true for every other picture.
  static bool Settle(const Picture& picture);
  // Decodes such a picture's pixels; false when its bytes do not decode (it is then mid-grey).
  static bool Decode(const Picture& picture);
  // Whether such a picture's bytes decode at width x height, the size it will be drawn whole:
  // decodes them now, or waits for the decoding started ahead at that size, and keeps what
  // was decoded for that drawing to take (its full pixels when that size is its own). Other
  // pictures: true.
  static bool DecodesAt(const Picture& picture, int32_t width, int32_t height);
  // Starts decoding such a picture at width x height on a worker thread, when it has not
  // decoded its pixels yet (Picture::DecodeAheadAt); a PNG decoded whole starts that decoding.
  // A picture made by a maker is made when first taken, on the thread that takes it.
  static void DecodeAhead(const Picture& picture, int32_t width, int32_t height);
  // Whether a picture drawn whole at width x height is drawn scaled down: one not decoded yet is
  // then decoded at that size (DecodedAt) instead of whole.
  static bool DrawnScaledDown(const Picture& picture, int32_t width, int32_t height);
  // Its image decoded at width x height (the decoding started ahead at that size, or one done
  // now) when it has not decoded its pixels yet and has no mask; null otherwise.
  static QImage DecodedAt(const Picture& picture, int32_t width, int32_t height);

  // A picture of the image's pixels; an alpha channel becomes the mask (opaque black, clear
  // white) and the colours stay straight, unless it is opaque all over: then the picture has
  // no mask. Nil for a null image; OutOfMemoryException above the pixel budget. An image
  // handed over by move is split in place, without a copy.
  static std::shared_ptr<Picture> FromImage(QImage image);
  // The split FromImage makes, without making a picture: touches nothing shared.
  static SplitImage Split(QImage image);

  // The picture with its mask as alpha, in ARGB32_Premultiplied, or its own RGB32 pixels when
  // it has no mask. Built once per change of the picture or its mask, so drawing the same
  // masked picture twice costs one composition. A reference, valid until the picture or its
  // mask changes: Qt deep-copies an image that a painter is open on even for a shared copy, and
  // a backdrop is drawn into while it is shown, so drawing it never takes a copy.
  static const QImage& MaskedImage(const Picture& picture);

private:
  // A picture without pixels yet, which its origin makes when they are needed.
  static std::shared_ptr<Picture> Unmade(std::unique_ptr<PictureOrigin> origin);
};
