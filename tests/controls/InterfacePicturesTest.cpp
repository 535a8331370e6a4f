/*
 * Checks the pictures shipped with the program through the functions that hand them out. A table
 * gives each getter's expected size and whether its picture has a mask, and the first two tests
 * walk it to check presence, size, transparency and sharing. The other tests compare the start
 * screens with each other and search them pixel by pixel for the toolbar's icons.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "InterfacePictures.h"
#include "PaintSurface.h"
#include "Picture.h"

namespace {
// Getter is a plain function pointer, so one loop can call every picture's function. Name is there
// for the failure trace.
struct Shipped {
  const char* Name;
  std::shared_ptr<Picture> (*Getter)();
  int32_t Width;
  int32_t Height;
  bool Transparent;  // the slider draws these over its ruler and legend
};

// A picture added to the program is covered once it has a row here. A changed size or a gained or
// lost transparency must be changed here too.
const Shipped kPictures[] = {
    {"ADog", ADog, 600, 300, false},
    {"LineHorM", LineHorM, 8, 24, true},
    {"LineLeft", LineLeft, 16, 24, true},
    {"LineRight", LineRight, 8, 24, true},
    {"PointeurDown", PointeurDown, 17, 16, true},
    {"PointeurDownOn", PointeurDownOn, 17, 16, true},
    {"PointeurUp", PointeurUp, 17, 16, true},
    {"PointeurUpOn", PointeurUpOn, 17, 16, true},
    {"Icon128", Icon128, 128, 128, false},
    {"IconeClock32x32", IconeClock32x32, 32, 32, false},
    {"IconeArret32x32", IconeArret32x32, 32, 32, false},
    {"IconeSave", IconeSave, 32, 32, false},
    {"IconeSaveAs", IconeSaveAs, 32, 32, false},
    {"Transparent", Transparent, 2560, 1600, false},
    {"IconeSetBackgroud", IconeSetBackgroud, 32, 32, false},
    {"IconeUntouch20x20", IconeUntouch20x20, 20, 20, false},
    {"IconeTouch20x20", IconeTouch20x20, 20, 20, false},
    {"FileOpen32x32", FileOpen32x32, 32, 32, false},
    {"FileNew32x32", FileNew32x32, 32, 32, false},
    {"IconeSave32x32Disabled", IconeSave32x32Disabled, 32, 32, false},
    {"IconeQuestionMark32x32", IconeQuestionMark32x32, 32, 32, false},
    {"Preferences32x32", Preferences32x32, 32, 32, false},
    {"Update32x32", Update32x32, 32, 32, false},
    {"IconePrint32x32", IconePrint32x32, 32, 32, false},
    {"IconePrint32x32Disabled", IconePrint32x32Disabled, 32, 32, false},
    {"LunAvion", LunAvion, 560, 200, false},
    {"PictStartScreenDE", PictStartScreenDE, 640, 400, false},
    {"PictStartScreenEN", PictStartScreenEN, 640, 400, false},
    {"PictStartScreenFR", PictStartScreenFR, 640, 400, false},
};

// In a mask, black marks what is drawn and white what is left clear. Both must occur, so a mask
// that is black or white all over fails. Greys in between count for neither.
bool HasDrawnAndClearPixels(const Picture& mask) {
  const QImage levels = mask.Surface().Image();
  bool drawn = false;
  bool clear = false;
  for (int y = 0; y < levels.height(); ++y) {
    for (int x = 0; x < levels.width(); ++x) {
      drawn = drawn || qGray(levels.pixel(x, y)) == 0;
      clear = clear || qGray(levels.pixel(x, y)) == 255;
    }
  }
  return drawn && clear;
}
}  // namespace

TEST(InterfacePictures, EveryGetterFindsItsShippedPictureAtItsSize) {
  for (const Shipped& shipped : kPictures) {
    SCOPED_TRACE(shipped.Name);
    const std::shared_ptr<Picture> picture = shipped.Getter();
    // A missing picture ends the whole test here, since the lines below use the pointer. The trace
    // names the picture concerned.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), shipped.Width);
    EXPECT_EQ(picture->Height(), shipped.Height);
    const std::shared_ptr<Picture> mask = picture->Mask(false);
    // Mask answers null for a picture without transparency, so its presence must agree with the
    // table in both directions.
    EXPECT_EQ(mask != nullptr, shipped.Transparent);
    if (mask) {
      EXPECT_TRUE(HasDrawnAndClearPixels(*mask));
    }
  }
}

TEST(InterfacePictures, EveryCallHandsOutTheSamePicture) {
  for (const Shipped& shipped : kPictures) {
    SCOPED_TRACE(shipped.Name);
    // Compares the pointers, not the pixels: a getter that loaded a fresh copy at each call would
    // fail.
    EXPECT_EQ(shipped.Getter(), shipped.Getter());
  }
}

TEST(InterfacePictures, StartScreensShareTheFrenchScreensSize) {
  // The French picture sizes the start-screen canvas for every language.
  for (auto* screen : {PictStartScreenEN, PictStartScreenDE}) {
    EXPECT_EQ(screen()->Width(), PictStartScreenFR()->Width());
    EXPECT_EQ(screen()->Height(), PictStartScreenFR()->Height());
  }
}

namespace {
// Whether the picture holds the icon at its own size somewhere, as the toolbar shows it: the
// pixels alike but for what the pictures' compression blurs.
bool ShowsAtItsOwnSize(const QImage& shown, const QImage& shape) {
  // Both images are brought to 32 bits per pixel, which the casts of the scan lines to QRgb
  // further down depend on.
  const QImage picture = shown.convertToFormat(QImage::Format_RGB32);
  const QImage icon = shape.convertToFormat(QImage::Format_RGB32);
  // Allows an average difference of 10 per colour channel over the whole icon. For 32 x 32 pixels
  // that is 32 * 32 * 3 * 10 = 30720.
  const int64_t budget = int64_t{icon.width()} * icon.height() * 3 * 10;
  auto difference = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  };
  // The icon's pixel farthest from its face colour is looked at first: most places fail there.
  QPoint marked(0, 0);
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (difference(icon.pixel(x, y), icon.pixel(0, 0)) > difference(icon.pixel(marked), icon.pixel(0, 0)))
        marked = QPoint(x, y);
  // Tries each place where the icon fits entirely. A 32 x 32 icon in a 640 x 400 screen has 609 *
  // 369 = 224721 of them, which is why a place must be given up cheaply. An icon larger than the
  // picture leaves the loops empty and gives false.
  for (int top = 0; top + icon.height() <= picture.height(); ++top)
    for (int left = 0; left + icon.width() <= picture.width(); ++left) {
      // 60 is the sum over the three channels, so 20 each on average. It is looser than the
      // budget's average of 10 because a single pixel can be blurred more than the icon as a
      // whole.
      if (difference(picture.pixel(left + marked.x(), top + marked.y()), icon.pixel(marked)) > 60) continue;
      int64_t total = 0;
      // Stops adding rows once the budget is passed, since the total can only grow.
      for (int y = 0; y < icon.height() && total <= budget; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(top + y)) + left;
        const auto* iconRow = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
        for (int x = 0; x < icon.width(); ++x) total += difference(row[x], iconRow[x]);
      }
      if (total <= budget) return true;
    }
  return false;
}
}  // namespace

// The start screens show where to begin: the toolbar's own Background picture and Open buttons,
// at the size the toolbar shows them, not a picture of buttons of their own.
TEST(InterfacePictures, StartScreensShowTheToolbarsBackgroundAndOpenButtons) {
  // The icons come from the same getters the table above checks, so a redrawn icon makes this test
  // fail until the start screens show the new one.
  const QImage background = IconeSetBackgroud()->Surface().Image();
  const QImage open = FileOpen32x32()->Surface().Image();
  for (auto* screen : {PictStartScreenEN, PictStartScreenFR, PictStartScreenDE}) {
    const QImage shown = screen()->Surface().Image();
    EXPECT_TRUE(ShowsAtItsOwnSize(shown, background));
    EXPECT_TRUE(ShowsAtItsOwnSize(shown, open));
  }
}
