#include <gtest/gtest.h>

#include <QImage>

#include <utility>
#include <vector>

#include "Graphics.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureQt.h"
#include "RuntimeException.h"

namespace {
QRgb PixelOf(Picture& picture, int x, int y) { return picture.Surface().Image().pixel(x, y); }
}  // namespace

TEST(Picture, ANewPictureIsWhiteAndHasNoMaskUntilAskedFor) {
  auto picture = std::make_shared<Picture>(5, 4);
  EXPECT_EQ(picture->Width(), 5);
  EXPECT_EQ(picture->Height(), 4);
  EXPECT_EQ(PixelOf(*picture, 0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(PixelOf(*picture, 4, 3), qRgb(255, 255, 255));
  EXPECT_EQ(picture->Mask(false), nullptr);
  auto mask = picture->Mask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(picture->Mask(false), mask);
  EXPECT_EQ(PixelOf(*mask, 2, 2), qRgb(0, 0, 0)) << "a mask made on demand keeps the picture fully drawn";
}

TEST(Picture, DrawingIntoThePictureLeavesItsMaskAlone) {
  auto picture = std::make_shared<Picture>(4, 4);
  auto mask = picture->Mask();
  picture->Graphics()->ForeColor = Color{255, 255, 255};
  picture->Graphics()->FillRect(0, 0, 4, 4);
  EXPECT_EQ(PixelOf(*mask, 1, 1), qRgb(0, 0, 0));
}

TEST(Picture, GraphicsIsOneObjectWhoseSettingsPersist) {
  auto picture = std::make_shared<Picture>(2, 2);
  picture->Graphics()->ForeColor = Color{1, 2, 3};
  EXPECT_EQ(picture->Graphics()->ForeColor, (Color{1, 2, 3}));
}

TEST(Picture, SizesBeyondTheBudgetOrNegativeAreRefused) {
  struct Case { int32_t width, height; };
  for (Case c : {Case{20000, 20000}, {100000, 1}, {-1, 10}, {10, -1}}) {
    EXPECT_THROW(Picture(c.width, c.height), RuntimeException) << c.width << " x " << c.height;
    EXPECT_EQ(NewPicture(c.width, c.height), nullptr);
  }
  EXPECT_EQ(NewPicture(0, 10), nullptr);
  Picture empty(0, 200);
  EXPECT_EQ(empty.Height(), 200);
  empty.Graphics()->FillRect(0, 0, 10, 10);  // nothing to draw into, and no failure
}

TEST(Picture, APictureWhosePixelsAreMadeOnUseReadsAndDrawsAsANewPicture) {
  const auto read = PictureMadeOnUse(5, 4);
  EXPECT_EQ(read->Width(), 5);
  EXPECT_EQ(read->Height(), 4);
  EXPECT_EQ(read->Graphics()->StringWidth("measured"), std::make_shared<Picture>(5, 4)->Graphics()->StringWidth("measured"));
  EXPECT_EQ(read->Surface().Image(), Picture(5, 4).Surface().Image());

  const auto drawn = PictureMadeOnUse(5, 4);
  drawn->Graphics()->ForeColor = Color{10, 20, 30};
  drawn->Graphics()->FillRect(0, 0, 2, 4);
  EXPECT_EQ(PixelOf(*drawn, 1, 3), qRgb(10, 20, 30));
  EXPECT_EQ(PixelOf(*drawn, 4, 3), qRgb(255, 255, 255));
  EXPECT_THROW(PictureMadeOnUse(100000, 1), RuntimeException);
}

// A page far larger than it is shown costs what it is shown at: its pixels are drawn only when
// needed, at the size needed, and whole only when something needs them whole.
TEST(Picture, APictureDrawnWhenNeededIsDrawnAtTheSizeItIsNeededAt) {
  std::vector<std::pair<int32_t, int32_t>> drawn;
  const auto picture = PictureDrawnWhenNeeded(800, 600, [&drawn](const std::shared_ptr<Graphics>& g, int32_t w, int32_t h) {
    drawn.emplace_back(w, h);
    g->ForeColor = Color{200, 0, 0};
    g->FillRect(0, 0, w / 2, h);
    return true;
  });
  ASSERT_TRUE(picture);
  EXPECT_EQ(std::make_pair(picture->Width(), picture->Height()), std::make_pair(800, 600));
  EXPECT_FALSE(picture->Mask(false));
  EXPECT_TRUE(drawn.empty()) << "drawn before it was needed";

  Picture fitted(80, 60);
  fitted.Graphics()->DrawPicture(picture, 0, 0, 80, 60, 0, 0, 800, 600);
  EXPECT_EQ(drawn, (std::vector<std::pair<int32_t, int32_t>>{{80, 60}}));
  EXPECT_EQ(PixelOf(fitted, 10, 30), qRgb(200, 0, 0));
  EXPECT_EQ(PixelOf(fitted, 70, 30), qRgb(255, 255, 255));

  picture->Graphics();
  EXPECT_EQ(drawn.back(), std::make_pair(800, 600));
  EXPECT_EQ(PixelOf(*picture, 10, 300), qRgb(200, 0, 0));
  EXPECT_EQ(PixelOf(*picture, 790, 300), qRgb(255, 255, 255));

  const auto failing = [](const std::shared_ptr<Graphics>&, int32_t, int32_t) { return false; };
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {20000, 20000}, {70000, 1}})
    EXPECT_EQ(PictureDrawnWhenNeeded(w, h, failing), nullptr) << w << " x " << h;
  // Pixels that could not be drawn: mid-grey, and said not to decode, at any size.
  for (auto [w, h] : {std::pair{80, 60}, {800, 600}}) {
    const auto undrawn = PictureDrawnWhenNeeded(800, 600, failing);
    EXPECT_FALSE(undrawn->DecodesAt(w, h)) << w;
    Picture shown(w, h);
    shown.Graphics()->DrawPicture(undrawn, 0, 0, w, h, 0, 0, 800, 600);
    EXPECT_EQ(PixelOf(shown, w / 2, h / 2), qRgb(128, 128, 128)) << w;
  }
}

// A drawing that a request to quit broke off reaches the caller and is not kept: once the quit is
// cancelled, the picture is drawn, whether it is drawn whole, scaled down, or written.
TEST(Picture, APictureWhoseDrawingARequestToQuitBrokeOffIsDrawnNextTime) {
  for (auto [w, h] : {std::pair{80, 60}, {800, 600}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    int attempts = 0;
    const auto picture = PictureDrawnWhenNeeded(800, 600, [&attempts](const std::shared_ptr<Graphics>& g, int32_t width, int32_t height) {
      if (++attempts == 1) throw QuitInterruptionException();
      g->ForeColor = Color{200, 0, 0};
      g->FillRect(0, 0, width, height);
      return true;
    });
    EXPECT_THROW(picture->DecodesAt(w, h), QuitInterruptionException);
    EXPECT_TRUE(picture->DecodesAt(w, h));
    Picture shown(w, h);
    shown.Graphics()->DrawPicture(picture, 0, 0, w, h, 0, 0, 800, 600);
    EXPECT_EQ(PixelOf(shown, w / 2, h / 2), qRgb(200, 0, 0));
  }
}

TEST(Picture, AMaskOfAnotherSizeIsRefused) {
  Picture picture(4, 4);
  EXPECT_THROW(picture.SetMask(std::make_shared<Picture>(3, 4)), RuntimeException);
  EXPECT_THROW(picture.SetMask(std::make_shared<Picture>(4, 4, 2)), RuntimeException) << "another pixel ratio";
  picture.SetMask(nullptr);
  EXPECT_EQ(picture.Mask(false), nullptr);
}

// A picture made for a screen that Qt scales: its size is the program's pixels, its pixels are
// the screen's, and its mask has them too.
TEST(Picture, APictureAtAPixelRatioHasThatManyPixelsOfItsOwnAndItsMaskToo) {
  struct Case {
    double ratio;
    QSize pixels;
  };
  for (const Case c : {Case{1, {41, 30}}, {1.25, {52, 38}}, {1.5, {62, 45}}, {2, {82, 60}}, {3, {123, 90}}, {0.5, {41, 30}}, {9, {164, 120}}}) {
    SCOPED_TRACE(c.ratio);
    auto picture = std::make_shared<Picture>(41, 30, c.ratio);
    EXPECT_EQ(picture->Width(), 41);
    EXPECT_EQ(picture->Height(), 30);
    EXPECT_EQ(picture->Surface().Image().size(), c.pixels);
    EXPECT_EQ(PixelOf(*picture, c.pixels.width() - 1, c.pixels.height() - 1), qRgb(255, 255, 255));
    const auto mask = picture->Mask();
    EXPECT_EQ(mask->PixelRatio(), picture->PixelRatio());
    EXPECT_EQ(mask->Surface().Image().size(), c.pixels);
    EXPECT_EQ(NewPicture(41, 30, c.ratio)->Surface().Image().size(), c.pixels);
  }
  // The budget counts the pixels it has, not only its size.
  ASSERT_TRUE(FitsPictureBudget(4000, 4000));
  EXPECT_THROW(Picture(4000, 4000, 3), RuntimeException);
  EXPECT_EQ(NewPicture(4000, 4000, 3), nullptr);
}

// Shown on a screen that Qt scales, a picture drawn whole and smaller than it is, such as a
// background fitted to the canvas, is drawn at the size it takes in the screen's pixels: it
// keeps its own detail instead of being drawn at the program's size and enlarged.
TEST(Picture, APictureDrawnWhenNeededIsDrawnAtTheScreensPixels) {
  for (const double ratio : {1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    std::vector<std::pair<int32_t, int32_t>> drawn;
    // Columns of one pixel, alternately dark and light, at whatever size it is drawn.
    const auto picture = PictureDrawnWhenNeeded(800, 600, [&drawn](const std::shared_ptr<Graphics>& g, int32_t w, int32_t h) {
      drawn.emplace_back(w, h);
      g->ForeColor = Color{0, 0, 0};
      for (int32_t x = 0; x < w; x += 2) g->FillRect(x, 0, 1, h);
      return true;
    });
    Picture fitted(80, 60, ratio);
    fitted.Graphics()->DrawPicture(picture, 0, 0, 80, 60, 0, 0, 800, 600);
    EXPECT_EQ(drawn, (std::vector<std::pair<int32_t, int32_t>>{{static_cast<int32_t>(80 * ratio), static_cast<int32_t>(60 * ratio)}}));
    EXPECT_EQ(PixelOf(fitted, 10, 30), qRgb(0, 0, 0));
    EXPECT_EQ(PixelOf(fitted, 11, 30), qRgb(255, 255, 255));
  }
}

TEST(PictureQt, APictureIsDrawnFromItsOwnPixelsEvenWhileItIsDrawnInto) {
  // A canvas's backdrop is drawn into and shown at the same time: showing it must not copy it.
  auto picture = std::make_shared<Picture>(64, 64);
  picture->Graphics()->FillRect(0, 0, 8, 8);
  EXPECT_EQ(PictureQt::MaskedImage(*picture).constBits(), picture->Surface().Image().constBits());
  picture->Mask()->Graphics()->FillRect(0, 0, 8, 8);
  const QImage& composed = PictureQt::MaskedImage(*picture);
  EXPECT_EQ(PictureQt::MaskedImage(*picture).constBits(), composed.constBits()) << "composed once, then shown as it is";
}

TEST(PictureQt, AnAlphaChannelOpaqueAllOverMakesNoMask) {
  QImage image(300, 200, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 255));
  auto opaque = PictureQt::FromImage(image);
  EXPECT_EQ(opaque->Mask(false), nullptr);
  EXPECT_EQ(PixelOf(*opaque, 299, 199), qRgb(10, 20, 30));
  image.setPixel(299, 199, qRgba(10, 20, 30, 254));
  EXPECT_NE(PictureQt::FromImage(image)->Mask(false), nullptr);
}

TEST(PictureQt, AlphaBecomesTheMaskAndComesBack) {
  QImage image(3, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(1, 0, qRgba(0, 255, 0, 0));
  image.setPixel(2, 0, qRgba(0, 0, 255, 128));
  auto picture = PictureQt::FromImage(image);
  ASSERT_NE(picture, nullptr);
  auto mask = picture->Mask(false);
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(PixelOf(*mask, 0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(PixelOf(*mask, 1, 0), qRgb(255, 255, 255));
  EXPECT_EQ(qAlpha(PictureQt::MaskedImage(*picture).pixel(2, 0)), 128);
  EXPECT_EQ(PictureQt::FromImage(QImage()), nullptr);
}
