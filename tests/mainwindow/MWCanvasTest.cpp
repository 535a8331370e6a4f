// The background behind the picture: the swatch that chooses it and the clearing of both
// surfaces to a colour or to the transparency pattern.

#include <QTest>

#include "Graphics.h"
#include "InterfacePictures.h"
#include "MainWindowFixture.h"
#include "PaintSurface.h"
#include "Picture.h"

namespace {
// Clicks the background swatch as a user would, then compares the window's fields and the pixels
// of the swatch and canvas with what the click should give. The canvas has two surfaces that are
// read separately: the backing shown on screen and the backdrop, a copy kept as a picture. A left
// click opens the colour picker, whose scripted answer must be queued before the click. The last
// two tests leave the swatch out and call CLS or RefreshDrawing directly.
const Color kGrey = Color::FromHex(0x7F7F7F);

const QImage& Pattern() { return Transparent()->Surface().Image(); }

// A click on the swatch with that button, as the user makes it.
void ClickSwatch(MW& window, Qt::MouseButton button) {
  QTest::mouseClick(window.CBgk.Widget(), button, {}, QPoint(5, 5));
}
}  // namespace

TEST_F(MainWindowTest, SwatchShowsTheChosenColourFramedInGrey) {
  Script().ExpectSelectColor(Color::FromHex(0x20C040));
  ClickSwatch(window, Qt::LeftButton);
  EXPECT_EQ(window.BgkColor, Color::FromHex(0x20C040));
  EXPECT_FALSE(window.BgkTransparentOn);
  const QImage swatch = window.CBgk.ScreenImage();
  // 0 and 34 are opposite corners of the frame; 17 is halfway between them, so the third check
  // reads the fill.
  EXPECT_EQ(PixelOf(swatch, 0, 0), kGrey);
  EXPECT_EQ(PixelOf(swatch, 34, 34), kGrey);
  EXPECT_EQ(PixelOf(swatch, 17, 17), Color::FromHex(0x20C040));
}

TEST_F(MainWindowTest, CancellingThePickerChangesNothing) {
  LoadPicture(300, 200);
  Script().ExpectSelectColor(Color::FromHex(0x20C040));
  ClickSwatch(window, Qt::LeftButton);
  // Redrawn before the snapshots, so that they already show the chosen colour and any later
  // difference comes from the cancelled click.
  window.RefreshDrawing();
  const QImage swatch = window.CBgk.ScreenImage();
  const QImage canvas = window.Cnvs.Backing().Image();
  const QImage copy = window.Cnvs.Backdrop()->Surface().Image();
  // An empty optional is the picker's cancel.
  Script().ExpectSelectColor(std::nullopt);
  ClickSwatch(window, Qt::LeftButton);
  EXPECT_EQ(window.BgkColor, Color::FromHex(0x20C040));
  EXPECT_FALSE(window.BgkTransparentOn);
  EXPECT_TRUE(window.CBgk.ScreenImage() == swatch);
  EXPECT_TRUE(window.Cnvs.Backing().Image() == canvas);
  EXPECT_TRUE(window.Cnvs.Backdrop()->Surface().Image() == copy);
}

TEST_F(MainWindowTest, AContextualClickChoosesThePatternAndKeepsTheColour) {
  LoadPicture(300, 200);
  ClickSwatch(window, Qt::RightButton);
  EXPECT_TRUE(Script().CallsOf("SelectColor").empty());
  EXPECT_TRUE(window.BgkTransparentOn);
  EXPECT_EQ(window.BgkColor, Color::FromHex(0xFFFFFF));
  EXPECT_EQ(PixelOf(window.CBgk.ScreenImage(), 17, 17), PixelOf(Pattern(), 17, 17));
  // The copy holds the picture again, over the pattern.
  EXPECT_EQ(PixelOf(window.Cnvs.Backdrop()->Surface().Image(), 150, 100), RGB(40, 90, 160));
  // White is already the colour, so this pick can only change the flag: choosing the same colour
  // still turns the pattern off.
  Script().ExpectSelectColor(Color::FromHex(0xFFFFFF));
  ClickSwatch(window, Qt::LeftButton);
  EXPECT_FALSE(window.BgkTransparentOn);
}

TEST_F(MainWindowTest, ThePatternCoversACanvasLargerThanItself) {
  const int32_t w = Pattern().width() + 300;
  const int32_t h = Pattern().height() + 100;
  window.Cnvs.SetWidth(w);
  window.Cnvs.SetHeight(h);
  // The loop below dereferences the backdrop, so a new one of the enlarged size must exist by
  // then.
  window.Cnvs.SetBackdrop(nullptr);
  window.BgkColor = Color::FromHex(0xFF0000);
  window.BgkTransparentOn = true;
  window.CLS();
  for (const QImage* surface : {&window.Cnvs.Backdrop()->Surface().Image(), &window.Cnvs.Backing().Image()}) {
    // The pattern repeats from the top left: x = w - 1 is the pattern's width + 299, which falls
    // on column 299 of the second tile, and y likewise on row 99.
    EXPECT_EQ(PixelOf(*surface, w - 1, h - 1), PixelOf(Pattern(), 299, 99));
    EXPECT_EQ(PixelOf(*surface, w - 10, 7), PixelOf(Pattern(), 290, 7));
  }
}

TEST_F(MainWindowTest, RedrawClearsOnlyTheScreenUnderATransparentPicture) {
  // A picture whose right half is transparent: under it the copy keeps what was there.
  QImage image(200, 100, QImage::Format_ARGB32);
  image.fill(QColor(0, 0, 255));
  for (int y = 0; y < 100; ++y)
    for (int x = 100; x < 200; ++x) image.setPixelColor(x, y, Qt::transparent);
  const auto f = File("half.png");
  ASSERT_TRUE(image.save(QString::fromStdString(f->AbsolutePath())));
  ASSERT_TRUE(window.LoadBacgroundPicture(f));
  window.BackG->ForeColor = Color::FromHex(0x00FF00);
  // Green marks the old content of the copy. The redraw covers it with blue on the left, while on
  // the right it stays visible through the transparent half.
  window.BackG->FillRect(0, 0, 200, 100);
  window.RefreshDrawing();
  EXPECT_EQ(PixelOf(window.Cnvs.Backdrop()->Surface().Image(), 50, 50), Color::FromHex(0x0000FF));
  EXPECT_EQ(PixelOf(window.Cnvs.Backdrop()->Surface().Image(), 150, 50), Color::FromHex(0x00FF00));
  // The screen surface shows the white background here, not green, because it was cleared before
  // the picture was drawn.
  EXPECT_EQ(PixelOf(window.Cnvs.Backing().Image(), 150, 50), Color::FromHex(0xFFFFFF));
}
