#pragma once
// For the platform only, not for application code: the pixels behind a Picture or a canvas's
// backing image, and the one painter that draws into them. Graphics objects share a surface;
// the surface owns the painter so that replacing the image can never leave a painter drawing
// into freed pixels.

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

// The image made from images that had pixels; OutOfMemoryException when it has none, which
// is how Qt reports that it could not allocate them.
QImage Allocated(QImage image);

class PaintSurface {
public:
  // width x height pixels filled with `fill`, in RGB32. A zero size gives an empty surface
  // without pixels; a negative size or one above the budget raises OutOfMemoryException.
  // With `madeOnUse`, the pixels are made when first read or drawn (a surface only measured on
  // never takes their memory); then the first use is not to happen on several threads at once.
  PaintSurface(int32_t width, int32_t height, Color fill, bool madeOnUse = false);
  // Takes over an image (RuntimeException above the budget); RGB32 and ARGB32_Premultiplied
  // are kept, other formats are converted once to RGB32.
  explicit PaintSurface(QImage image);
  ~PaintSurface();
  PaintSurface(const PaintSurface&) = delete;
  PaintSurface& operator=(const PaintSurface&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // The pixels for reading. A copy kept beyond the current call should be a deep copy
  // (QImage::copy), since the painter goes on writing into these pixels.
  const QImage& Image() const {
    if (fillOnUse_) MakePixels();
    return image_;
  }
  // The pixels for writing them directly: painting ends first and the change is recorded.
  // Write at once, before the next drawing operation.
  QImage& ImageForWriting();
  // Puts a new image in place (same rules as the constructor); the size follows it.
  void Replace(QImage image);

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
  void TakeImage(QImage image);
  // Makes the pixels of a surface made on use, once.
  void MakePixels() const;

  mutable QImage image_;
  // The colour of pixels not made yet.
  mutable std::optional<Color> fillOnUse_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::unique_ptr<QPainter> painter_;
  uint64_t stamp_ = 0;
  std::function<void(const QRect&)> changeHook_;
};
