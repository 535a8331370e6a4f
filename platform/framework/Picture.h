#pragma once
// A picture: an RGB image plus an optional mask of the same size, itself a picture. In a mask,
// black marks the pixels that are drawn, white the pixels through which the surface shows,
// grey those drawn in part. A picture without a mask is opaque all over: its mask is implied,
// not made. A new picture is white. Drawing into a picture's Graphics never changes its mask.
//
// Sizes and coordinates are pixels as the program counts them. A picture made for a screen
// that Qt scales holds that screen's finer pixels, PixelRatio() of them along each side of
// each of its own: what is drawn into it keeps that detail, and drawing it elsewhere takes its
// size in the program's pixels. Pictures read from files, and all others, have a ratio of 1.

#include <cstdint>
#include <functional>
#include <memory>

class Graphics;
class PaintSurface;
struct MaskedImageCache;
struct PictureOrigin;

class Picture {
public:
  // A white picture of width x height pixels. A zero size gives an empty picture (drawing into
  // it does nothing); a negative size or one above the pixel budget raises RuntimeException.
  Picture(int32_t width, int32_t height);
  // The same at a pixel ratio (below 1 counts as 1, above 4 as 4): its pixels, not only its
  // size, must be within the budget.
  Picture(int32_t width, int32_t height, double pixelRatio);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int32_t Width() const;
  int32_t Height() const;
  // Pixels of its own along each side of each of the program's pixels.
  double PixelRatio() const;

  // The picture's drawing surface: the same object on every call, so its settings persist.
  std::shared_ptr<::Graphics> Graphics();

  // The mask, at the picture's pixel ratio. With create true, a picture without one first gets
  // an all-black mask (fully drawn, so asking for it changes nothing on screen); with create
  // false, nil when none.
  std::shared_ptr<Picture> Mask(bool create = true);
  // Replaces the mask; nil removes it. A mask of another size or pixel ratio raises
  // RuntimeException.
  void SetMask(std::shared_ptr<Picture> mask);

  // Frees the pixels of a picture that decodes them again, exactly, from the bytes it was
  // read from (a JPEG or PNG without a mask, neither drawn into since); they are decoded again
  // when next needed. Other pictures keep theirs.
  void LetGoOfPixels();
  // For a picture read from bytes that has not decoded its pixels: starts decoding them at the
  // size it will be drawn whole, on a worker thread, so that other work goes on meanwhile;
  // drawing it whole at that size takes the result. Other pictures do nothing.
  void DecodeAheadAt(int32_t width, int32_t height);
  // Whether the bytes of a picture read from bytes decode, tried at the size it will be drawn
  // whole: drawing it whole at that size then takes what was decoded here (decoded ahead or
  // now), so the check costs no second decoding. A picture whose bytes fail to decode is drawn
  // mid-grey. Other pictures: true.
  bool DecodesAt(int32_t width, int32_t height);
  // For a document's PNG still decoding on a worker thread (ReadPictureBytes): waits for it and
  // takes its pixels and its mask; false when its bytes did not decode. Also false for a
  // picture whose bytes were found not to decode before; true for any other (a JPEG not
  // decoded yet is not decoded here).
  bool Settled();

  // For the platform (PaintSurface.h, PictureQt.h): the pixels of the picture, decoded first
  // for a picture read from bytes that has not needed them yet (PictureQt::FromEncoded).
  PaintSurface& Surface() const;

private:
  friend class PictureQt;
  friend std::shared_ptr<Picture> FlattenedPicture(const std::shared_ptr<Picture>& picture);
  friend std::shared_ptr<Picture> PictureMadeOnUse(int32_t width, int32_t height);
  explicit Picture(std::shared_ptr<PaintSurface> surface);

  mutable std::shared_ptr<PaintSurface> surface_;
  std::shared_ptr<::Graphics> graphics_;
  // Mutable: a PNG decoding on a worker thread gets its mask when first needed (PictureQt::Settle).
  mutable std::shared_ptr<Picture> mask_;
  mutable std::unique_ptr<MaskedImageCache> masked_;
  std::unique_ptr<PictureOrigin> origin_;
};

// A white picture of width x height pixels (as the constructor makes it) whose pixels are
// made when first read or drawn: a surface to measure text on takes no memory for them.
// Its first use is not to happen on several threads at once.
std::shared_ptr<Picture> PictureMadeOnUse(int32_t width, int32_t height);

// Draws a picture's pixels into the graphics of a new white picture of width x height pixels;
// false when they could not be drawn.
using PictureDrawing = std::function<bool(const std::shared_ptr<Graphics>& graphics, int32_t width, int32_t height)>;

// A picture of width x height pixels whose pixels `draw` draws only when they are needed, and at
// the size they are needed at: drawn scaled down whole (as a background is fitted), it is drawn
// at that size, so that a page far larger than it is shown costs what it is shown at. Its full
// pixels are drawn when something needs them (drawing into it, a mask). Written into a document,
// it is drawn within a fixed number of pixels. Pixels that could not be drawn are mid-grey, as
// those of bytes that do not decode, and DecodesAt tells so. Nil as NewPicture gives nil.
std::shared_ptr<Picture> PictureDrawnWhenNeeded(int32_t width, int32_t height, PictureDrawing draw);

// A new picture, or nil when none of that size can be made (a size below 1 pixel, or pixels
// above the pixel budget at that pixel ratio).
std::shared_ptr<Picture> NewPicture(int32_t width, int32_t height, double pixelRatio = 1);

// The picture as it is drawn, in one image: its pixels with its mask applied, a third of the
// memory of a picture and its mask with what drawing them composes. Drawing it gives what
// drawing the picture gives. It is for drawing only: it has no mask, and drawing into it or
// masking it is not what it is for.
std::shared_ptr<Picture> FlattenedPicture(const std::shared_ptr<Picture>& picture);

// Whether a picture of this size stays within the fixed pixel budget (100 megapixels, and
// no side above 65535).
bool FitsPictureBudget(int64_t width, int64_t height);

// The pixels of its own that a side of `side` pixels takes in a picture of that pixel ratio:
// enough to cover it whole. Ratios below 1 count as 1, above 4 as 4.
int64_t PixelsAtRatio(int64_t side, double pixelRatio);
