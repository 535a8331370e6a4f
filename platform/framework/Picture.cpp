/*
 * Keeps a picture's pixels, mask and graphics consistent, whether the pixels are there from the
 * start or made later from an origin. The size is known either way; Surface() makes missing
 * pixels, and Graphics() builds on it. Mask, SetMask and FlattenedPicture settle the picture
 * first, since a PNG decoding on a worker may still bring a mask of its own.
 */
#include "Picture.h"

#include "Graphics.h"
#include "PaintSurface.h"
#include "PictureQt.h"
#include "RuntimeException.h"

namespace {
constexpr Color kWhite{255, 255, 255};
constexpr Color kBlack{0, 0, 0};
}  // namespace

Picture::Picture(int32_t width, int32_t height) : Picture(std::make_shared<PaintSurface>(width, height, kWhite)) {}

Picture::Picture(int32_t width, int32_t height, double pixelRatio)
    : Picture(std::make_shared<PaintSurface>(width, height, kWhite, false, pixelRatio)) {}

Picture::Picture(std::shared_ptr<PaintSurface> surface) : surface_(std::move(surface)) {}

Picture::~Picture() = default;

int32_t Picture::Width() const { return surface_ ? surface_->Width() : origin_->Width; }

int32_t Picture::Height() const { return surface_ ? surface_->Height() : origin_->Height; }

// A picture whose pixels are made from its origin has them at its own size.
double Picture::PixelRatio() const { return surface_ ? surface_->PixelRatio() : 1.0; }

PaintSurface& Picture::Surface() const {
  PictureQt::Settle(*this);
  if (!surface_) PictureQt::Decode(*this);
  return *surface_;
}

std::shared_ptr<::Graphics> Picture::Graphics() {
  if (!graphics_) {
    Surface();
    graphics_ = std::make_shared<::Graphics>(surface_);
  }
  return graphics_;
}

std::shared_ptr<Picture> Picture::Mask(bool create) {
  PictureQt::Settle(*this);
  if (!mask_ && create) mask_.reset(new Picture(std::make_shared<PaintSurface>(Width(), Height(), kBlack, false, PixelRatio())));
  return mask_;
}

void Picture::SetMask(std::shared_ptr<Picture> mask) {
  PictureQt::Settle(*this);
  // Composition walks both images pixel by pixel over the picture's extent: a 100 x 50 mask at
  // ratio 1 would be read past its end under a 100 x 50 picture at ratio 2.
  if (mask && (mask->Width() != Width() || mask->Height() != Height() || mask->PixelRatio() != PixelRatio()))
    throw RuntimeException("A mask must have the size and the pixel ratio of its picture");
  mask_ = std::move(mask);
}

void Picture::LetGoOfPixels() {
  // Not while a graphics handed out may still draw into them.
  if (!surface_ || mask_ || !PictureQt::BytesHoldingIt(*this) || (graphics_ && graphics_.use_count() > 1)) return;
  surface_.reset();
  // This graphics draws into the old surface; kept, it would be handed out again and its drawing
  // lost.
  graphics_.reset();
  masked_.reset();
}

void Picture::DecodeAheadAt(int32_t width, int32_t height) { PictureQt::DecodeAhead(*this, width, height); }

bool Picture::DecodesAt(int32_t width, int32_t height) { return PictureQt::DecodesAt(*this, width, height); }

bool Picture::Settled() { return PictureQt::Settle(*this); }

std::shared_ptr<Picture> FlattenedPicture(const std::shared_ptr<Picture>& picture) {
  Picture& source = Deref(picture);
  PictureQt::Settle(source);
  if (!source.mask_) return picture;
  source.Surface().EndPainting();
  source.mask_->Surface().EndPainting();
  // The composition is made apart from the source's own drawing cache, which goes with it.
  QImage composed = PictureQt::MaskedImage(source);
  // Drops the cache's share of the composed pixels, leaving them to the new picture alone.
  source.masked_.reset();
  return std::shared_ptr<Picture>(new Picture(std::make_shared<PaintSurface>(std::move(composed), source.PixelRatio())));
}

std::shared_ptr<Picture> PictureMadeOnUse(int32_t width, int32_t height) {
  return std::shared_ptr<Picture>(new Picture(std::make_shared<PaintSurface>(width, height, kWhite, true)));
}

std::shared_ptr<Picture> NewPicture(int32_t width, int32_t height, double pixelRatio) {
  // 10000 x 5000 passes at ratio 1 but gives nullptr at ratio 2, where it needs 200 million
  // pixels.
  if (width < 1 || height < 1 || !FitsPictureBudget(PixelsAtRatio(width, pixelRatio), PixelsAtRatio(height, pixelRatio))) return nullptr;
  try {
    return std::make_shared<Picture>(width, height, pixelRatio);
  } catch (const RuntimeException&) {
    return nullptr;
  }
}

std::shared_ptr<Picture> PictureDrawnWhenNeeded(int32_t width, int32_t height, PictureDrawing draw) {
  if (width < 1 || height < 1 || !FitsPictureBudget(width, height)) return nullptr;
  const auto make = [draw = std::move(draw)](QSize size) {
    Picture drawn(size.width(), size.height());
    // A null image never matches the size asked for, which is how PictureQt recognises a failed
    // drawing.
    if (!draw(drawn.Graphics(), size.width(), size.height())) return QImage();
    drawn.Surface().EndPainting();
    return drawn.Surface().Image();
  };
  return PictureQt::FromMaker(make, width, height);
}
