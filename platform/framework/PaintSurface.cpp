#include "PaintSurface.h"

#include <QPainter>

#include <atomic>
#include <cmath>

#include "MemoryHeadroom.h"
#include "PictureMemory.h"
#include "RuntimeException.h"

namespace {
// 100 megapixels: 400 MB for the pixels, as much again for a mask.
constexpr int64_t kPixelBudget = 100'000'000;
// Qt's raster engine works in fixed point; sides beyond this would lose precision.
constexpr int64_t kMaxSide = 65535;
// Screens are not made finer than this: beyond it Qt scales what is drawn, and a surface takes
// at most 16 times the memory of its size.
constexpr double kLargestRatio = 4;
// A side times a ratio is a whole number of pixels give or take the rounding of the product.
constexpr double kRatioRounding = 1e-6;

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

// The program's pixels that `pixels` image pixels cover at a ratio of at least 1: the side
// PixelsAtRatio gave them for.
int32_t SideAtRatio(int pixels, double ratio) { return static_cast<int32_t>(std::floor(pixels / ratio + kRatioRounding)); }
}  // namespace

double SurfaceRatio(double pixelRatio) { return pixelRatio > 1 ? std::min(pixelRatio, kLargestRatio) : 1.0; }

int64_t PixelsAtRatio(int64_t side, double pixelRatio) {
  const double ratio = SurfaceRatio(pixelRatio);
  return ratio == 1 ? side : static_cast<int64_t>(std::ceil(double(side) * ratio - kRatioRounding));
}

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

PaintSurface::PaintSurface(int32_t width, int32_t height, Color fill, bool madeOnUse, double pixelRatio)
    : width_(width), height_(height), ratio_(SurfaceRatio(pixelRatio)), stamp_(NextStamp()) {
  RequireBudget(width, height);
  if (width == 0 || height == 0) return;
  RequireBudget(PixelsAtRatio(width, ratio_), PixelsAtRatio(height, ratio_));
  fillOnUse_ = fill;
  if (!madeOnUse) MakePixels();
}

void PaintSurface::MakePixels() const {
  if (!fillOnUse_) return;
  // Within the budget, so within an int.
  const auto width = static_cast<int>(PixelsAtRatio(width_, ratio_)), height = static_cast<int>(PixelsAtRatio(height_, ratio_));
  if (PictureMemoryGranted(int64_t{width} * height * 4)) image_ = NewPictureImage(width, height, QImage::Format_RGB32);
  if (image_.isNull()) throw OutOfMemoryException("Not enough memory for a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  image_.setDevicePixelRatio(ratio_);
  image_.fill(QColor(fillOnUse_->Red, fillOnUse_->Green, fillOnUse_->Blue));
  fillOnUse_.reset();
}

PaintSurface::PaintSurface(QImage image) : PaintSurface(std::move(image), 1) {}

PaintSurface::PaintSurface(QImage image, double pixelRatio) : stamp_(NextStamp()) { TakeImage(std::move(image), pixelRatio); }

PaintSurface::~PaintSurface() = default;

QImage& PaintSurface::ImageForWriting() {
  EndPainting();
  MakePixels();
  MarkChanged();
  return image_;
}

void PaintSurface::Replace(QImage image, double pixelRatio) {
  EndPainting();
  TakeImage(std::move(image), pixelRatio);
  MarkChanged();
}

void PaintSurface::TakeImage(QImage image, double pixelRatio) {
  RequireBudget(image.width(), image.height());
  fillOnUse_.reset();
  ratio_ = SurfaceRatio(pixelRatio);
  image_ = InDrawingFormat(std::move(image));
  // Setting the ratio the image has already copies nothing.
  image_.setDevicePixelRatio(ratio_);
  width_ = SideAtRatio(image_.width(), ratio_);
  height_ = SideAtRatio(image_.height(), ratio_);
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
