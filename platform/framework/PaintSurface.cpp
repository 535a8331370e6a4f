#include "PaintSurface.h"

#include <QPainter>

#include <atomic>

#include "MemoryHeadroom.h"
#include "PictureMemory.h"
#include "RuntimeException.h"

namespace {
// 100 megapixels: 400 MB for the pixels, as much again for a mask.
constexpr int64_t kPixelBudget = 100'000'000;
// Qt's raster engine works in fixed point; sides beyond this would lose precision.
constexpr int64_t kMaxSide = 65535;

uint64_t NextStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void RequireBudget(int64_t width, int64_t height) {
  if (!FitsPictureBudget(width, height)) throw BeyondPictureBudget(width, height);
}

QImage InDrawingFormat(QImage image) {
  if (image.isNull() || image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
    return image;
  return Allocated(std::move(image).convertToFormat(QImage::Format_RGB32));
}
}  // namespace

OutOfMemoryException BeyondPictureBudget(int64_t width, int64_t height) {
  return OutOfMemoryException("A picture of " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels is beyond what a picture may take");
}

QImage Allocated(QImage image) {
  if (image.isNull()) throw OutOfMemoryException("Not enough memory for a picture");
  return image;
}

bool FitsPictureSides(int64_t width, int64_t height) { return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide; }

bool FitsPictureBudget(int64_t width, int64_t height) { return FitsPictureSides(width, height) && width * height <= kPixelBudget; }

PaintSurface::PaintSurface(int32_t width, int32_t height, Color fill, bool madeOnUse)
    : width_(width), height_(height), stamp_(NextStamp()) {
  RequireBudget(width, height);
  if (width == 0 || height == 0) return;
  fillOnUse_ = fill;
  if (!madeOnUse) MakePixels();
}

void PaintSurface::MakePixels() const {
  if (!fillOnUse_) return;
  if (PictureMemoryGranted(int64_t{width_} * height_ * 4)) image_ = NewPictureImage(width_, height_, QImage::Format_RGB32);
  if (image_.isNull()) throw OutOfMemoryException("Not enough memory for a picture of " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels");
  image_.fill(QColor(fillOnUse_->Red, fillOnUse_->Green, fillOnUse_->Blue));
  fillOnUse_.reset();
}

PaintSurface::PaintSurface(QImage image) : stamp_(NextStamp()) { TakeImage(std::move(image)); }

PaintSurface::~PaintSurface() = default;

QImage& PaintSurface::ImageForWriting() {
  EndPainting();
  MakePixels();
  MarkChanged();
  return image_;
}

void PaintSurface::Replace(QImage image) {
  EndPainting();
  TakeImage(std::move(image));
  MarkChanged();
}

void PaintSurface::TakeImage(QImage image) {
  RequireBudget(image.width(), image.height());
  fillOnUse_.reset();
  image_ = InDrawingFormat(std::move(image));
  width_ = image_.width();
  height_ = image_.height();
}

QPainter* PaintSurface::Painter() {
  MakePixels();
  if (image_.isNull()) return nullptr;
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  }
  return painter_.get();
}

void PaintSurface::EndPainting() {
  // Only when there is a painter: pictures drawn on several threads at once are read with no
  // painter to end, and nothing is written.
  if (painter_) painter_.reset();
}

void PaintSurface::MarkChanged() { MarkChanged(QRect(0, 0, width_, height_)); }

void PaintSurface::MarkChanged(const QRect& where) {
  stamp_ = NextStamp();
  if (changeHook_) changeHook_(where);
}

void PaintSurface::SetChangeHook(std::function<void(const QRect&)> hook) { changeHook_ = std::move(hook); }
