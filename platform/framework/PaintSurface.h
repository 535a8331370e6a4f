#pragma once
// For the platform only, not for application code: the pixels behind a Picture or a canvas's
// backing image, and the one painter that draws into them. Graphics objects share a surface;
// the surface owns the painter so that replacing the image can never leave a painter drawing
// into freed pixels.
//
// A surface has a size in pixels as the program counts them (logical pixels) and a pixel ratio:
// how many pixels of its image make one of those along each side, as a screen that Qt scales
// has finer pixels than the program counts. Its image carries the ratio as its device pixel
// ratio, so that its painter works in the program's pixels and a drawing of it takes the size
// it has in them; at a ratio of 1 the image's pixels are the program's.

#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Color.h"
#include "Picture.h"  // FitsPictureBudget

class OutOfMemoryException;
class QPainter;

// The refusal of a picture beyond the fixed pixel budget (Picture.h): the not-enough-memory
// error, which the program reports in the user's language.
OutOfMemoryException BeyondPictureBudget(int64_t width, int64_t height);
// Whether no side is negative or above the largest side a picture may have, whatever its pixel
// count: the size a picture decoded only smaller than it may claim (PictureQt::FromEncoded).
bool FitsPictureSides(int64_t width, int64_t height);

// A ratio as surfaces take it: 1 for anything below 1 or not a number, at most 4.
double SurfaceRatio(double pixelRatio);

// The image made from images that had pixels; OutOfMemoryException when it has none, which
// is how Qt reports that it could not allocate them.
QImage Allocated(QImage image);

class PaintSurface {
public:
  // width x height pixels filled with `fill`, in RGB32, at a pixel ratio. A zero size gives an
  // empty surface without pixels; a negative size or an image above the budget raises
  // OutOfMemoryException. With `madeOnUse`, the pixels are made when first read or drawn (a
  // surface only measured on never takes their memory); then the first use is not to happen on
  // several threads at once.
  PaintSurface(int32_t width, int32_t height, Color fill, bool madeOnUse = false, double pixelRatio = 1);
  // Takes over an image (RuntimeException above the budget); RGB32 and ARGB32_Premultiplied
  // are kept, other formats are converted once to RGB32. Its pixels are the program's (ratio
  // 1), whatever device pixel ratio it came with.
  explicit PaintSurface(QImage image);
  // The same at a pixel ratio: the surface is as many of the program's pixels as the image
  // covers at that ratio.
  PaintSurface(QImage image, double pixelRatio);
  ~PaintSurface();
  PaintSurface(const PaintSurface&) = delete;
  PaintSurface& operator=(const PaintSurface&) = delete;

  // In the program's pixels.
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  double PixelRatio() const { return ratio_; }

  // The pixels for reading. A copy kept beyond the current call should be a deep copy
  // (QImage::copy), since the painter goes on writing into these pixels.
  const QImage& Image() const {
    if (fillOnUse_) MakePixels();
    return image_;
  }
  // The pixels for writing them directly: painting ends first and the change is recorded.
  // Write at once, before the next drawing operation.
  QImage& ImageForWriting();
  // Puts a new image in place at a pixel ratio (same rules as the constructor); the size
  // follows it.
  void Replace(QImage image, double pixelRatio);

  // The painter drawing into the image, begun on first use with antialiasing on; nullptr for
  // an empty surface. Callers set their own pen, brush and font, leave the transform and the
  // clipping as they found them (save and restore), and call MarkChanged after drawing.
  QPainter* Painter();
  void EndPainting();

  // A stamp that changes with every change of the pixels and is never shared by two states of
  // two surfaces, so that a cache built from pixels can tell when it is stale.
  uint64_t Stamp() const { return stamp_; }
  // Records a change of the pixels, of all of them or of a rectangle, and runs the change hook
  // with the rectangle (a canvas schedules the repaint of that part there).
  void MarkChanged();
  void MarkChanged(const QRect& where);
  void SetChangeHook(std::function<void(const QRect& where)> hook);

private:
  void TakeImage(QImage image, double pixelRatio);
  // Makes the pixels of a surface made on use, once.
  void MakePixels() const;

  mutable QImage image_;
  // The colour of pixels not made yet.
  mutable std::optional<Color> fillOnUse_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  double ratio_ = 1;
  std::unique_ptr<QPainter> painter_;
  uint64_t stamp_ = 0;
  std::function<void(const QRect&)> changeHook_;
};
