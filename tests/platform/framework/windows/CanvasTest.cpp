/*
 * Checks a canvas's backing image: its size in pixels on scaled screens, when Paint runs to fill
 * it, and how a backdrop and the window show through it. What depends on the scale of the screens
 * runs in child processes, each started with its own environment. A child's function makes its
 * checks through Holds, which reports a failure on standard error, and returns 0 or 1; the parent
 * test expects that as the exit code. The other tests drive a Window in the test's own process and
 * read pixels back from the backing image or from a grab of the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdio>

#include "Canvas.h"
#include "ChildCase.h"
#include "Graphics.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "Window.h"

namespace {
// Takes pixels of the image, not units of the canvas; the two agree only where the pixel ratio is
// 1.
QRgb PixelAt(const Canvas& canvas, int x, int y) { return canvas.Backing().Image().pixel(x, y); }

// A child's check: says what failed on its standard error; false then.
bool Holds(bool holds, const char* what) {
  if (!holds) std::fprintf(stderr, "Failed: %s\n", what);
  return holds;
}

// Null when no screen has the name; the names looked for here come from the screens.json that the
// parent test writes.
QScreen* ScreenNamed(const QString& name) {
  for (QScreen* screen : QApplication::screens())
    if (screen->name() == name) return screen;
  return nullptr;
}

// The window's content as the screen shows it, in the screen's own pixels.
QImage Shown(Window& window) { return window.ContentWidget()->grab().toImage(); }

// In a child on a screen that Qt scales by the factor given: the canvas's backing image has
// the screen's pixels, and the screen shows them one for one.
int CanvasOnAScaledScreen(const QStringList& arguments) {
  const double ratio = arguments.at(0).toDouble();
  Window window;
  Canvas& canvas = window.AddControl<Canvas>("Cnvs");
  canvas.SetLeft(10);
  canvas.SetTop(6);
  canvas.SetWidth(41);
  canvas.SetHeight(30);
  window.Show();
  QApplication::processEvents();
  const std::shared_ptr<Graphics> g = canvas.Graphics();
  g->ForeColor = Color::FromHex(0xF0F0E0);
  g->FillRect(0, 0, 41, 30);
  g->ForeColor = Color::FromHex(0x202020);
  g->TextSize = 9;
  g->DrawString("Fine text", 2, 20);
  QApplication::processEvents();
  const QImage& backing = canvas.Backing().Image();
  // A part of a pixel counts as a whole one: at 1.5, 41 by 30 units are 61.5 by 45 pixels, so the
  // image is 62 by 45.
  const QSize pixels(static_cast<int>(std::ceil(41 * ratio)), static_cast<int>(std::ceil(30 * ratio)));
  bool ok = Holds(canvas.PixelRatio() == ratio, "the canvas has the screen's pixel ratio");
  // The check stands to the left of `&& ok`, so it still runs and reports after an earlier one has
  // failed.
  ok = Holds(backing.size() == pixels, "the backing image has the screen's pixels") && ok;
  ok = Holds(canvas.Width() == 41 && canvas.Height() == 30, "the canvas keeps its size") && ok;
  // Where the canvas lies on the screen, in its pixels.
  const QImage shown = Shown(window);
  // The canvas's place in the window, (10, 6), in screen pixels: (15, 9) at 1.5. The grab covers
  // the whole content, so each backing pixel is looked up from this corner.
  const QPoint corner(static_cast<int>(std::lround(10 * ratio)), static_cast<int>(std::lround(6 * ratio)));
  int differing = 0, inked = 0;
  // The last row and column may be covered in part only.
  for (int y = 0; y < backing.height() - 1; ++y)
    for (int x = 0; x < backing.width() - 1; ++x) {
      // The text's colour has a gray value of 32 and the ground's about 237, so only the text
      // counts as ink. Without this count, the comparison would also pass on a canvas where no
      // text had been drawn.
      inked += qGray(backing.pixel(x, y)) < 128;
      differing += shown.pixel(corner + QPoint(x, y)) != backing.pixel(x, y);
    }
  ok = Holds(inked > 20, "the text is drawn") && ok;
  ok = Holds(differing == 0, "the screen shows the backing image's pixels one for one") && ok;
  return ok ? 0 : 1;
}

// In a child given two screens, of scale 1 and of the scale given: a canvas shown on the first
// and moved to the second makes its backing image again at the second's pixels, keeping what
// was drawn, and raises ScaleChanged; one without that handler is refreshed instead.
int CanvasMovedToAFinerScreen(const QStringList& arguments) {
  const double ratio = arguments.at(0).toDouble();
  Window window;
  Canvas& canvas = window.AddControl<Canvas>("Cnvs");
  Canvas& plain = window.AddControl<Canvas>("Plain");
  canvas.SetWidth(40);
  canvas.SetHeight(30);
  int changes = 0, paints = 0;
  // Only this canvas gets the handler; the other one has Paint alone, so the move to the finer
  // screen has to refresh it.
  canvas.ScaleChanged = [&] { ++changes; };
  plain.Paint = [&](const std::shared_ptr<Graphics>&) { ++paints; };
  window.Show();
  // A widget has a window handle only once its native window is made, so this comes after Show.
  QWindow& shown = *window.ContentWidget()->window()->windowHandle();
  shown.setScreen(ScreenNamed("plain"));
  QApplication::processEvents();
  bool ok = Holds(canvas.PixelRatio() == 1, "the canvas is on the first screen");
  canvas.Graphics()->ForeColor = Color::FromHex(0xFF0000);
  canvas.Graphics()->FillRect(0, 0, 10, 10);
  // Showing the window and putting it on the first screen may already have raised events; the
  // counts start afresh from here, so that only the move is measured.
  changes = 0;
  const int paintsBefore = paints;
  shown.setScreen(ScreenNamed("fine"));
  QApplication::processEvents();
  ok = Holds(canvas.PixelRatio() == ratio, "the canvas takes the second screen's ratio") && ok;
  ok = Holds(canvas.Backing().Image().size() == QSize(40, 30) * ratio, "its backing image has the second screen's pixels") && ok;
  ok = Holds(changes == 1, "ScaleChanged is raised once") && ok;
  // The square of 10 units was 10 pixels wide on the first screen and is 20 at ratio 2. Pixel (15,
  // 15) is red only if the old drawing was scaled up, not merely copied.
  ok = Holds(canvas.Backing().Image().pixel(15, 15) == qRgb(255, 0, 0), "what was drawn is kept") && ok;
  ok = Holds(paints == paintsBefore + 1, "a canvas without the handler is refreshed") && ok;
  return ok ? 0 : 1;
}

constexpr char kScaledScreen[] = "PLUMARO_TEST_CANVAS_SCALED_SCREEN";
constexpr char kFinerScreen[] = "PLUMARO_TEST_CANVAS_FINER_SCREEN";
// Initialized at namespace scope, so that the cases are registered before a test or a child asks
// for them; the variables exist only to make the calls run.
[[maybe_unused]] const bool scaledScreenChild = RegisterChildCase(kScaledScreen, CanvasOnAScaledScreen);
[[maybe_unused]] const bool finerScreenChild = RegisterChildCase(kFinerScreen, CanvasMovedToAFinerScreen);
}  // namespace

// Qt reads the scale of the screens when the application starts: each scale is a child's.
TEST(Canvas, OnAScreenThatQtScalesTheCanvasHasTheScreensOwnPixels) {
  for (const char* scale : {"1", "1.5", "2", "3"}) {
    SCOPED_TRACE(scale);
    // The child inherits everything else from this environment; only the scale differs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", scale);
    // The scale goes in twice: Qt reads it from the environment, and the child compares the
    // canvas's ratio with the argument.
    const ChildOutcome child = RunChildCase(kScaledScreen, {scale}, environment);
    ASSERT_TRUE(child.Finished);
    EXPECT_EQ(child.Status, QProcess::NormalExit);
    EXPECT_EQ(child.Code, 0) << child.Said;
  }
}

// The child's two screens come from a configuration file for Qt's offscreen platform. A screen's
// scale there is logicalDpi over logicalBaseDpi: 96/96 is 1 for "plain" and 192/96 is 2 for
// "fine", which must match the "2" given to the child.
TEST(Canvas, MovedToAScreenOfAnotherScaleItsBackingImageTakesThatScreensPixels) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile screens(folder.filePath("screens.json"));
  ASSERT_TRUE(screens.open(QIODevice::WriteOnly));
  screens.write(R"({"screens": [{"name": "plain", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96},
                                 {"name": "fine", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 192, "logicalBaseDpi": 96}]})");
  // Closed before the child starts, so that the whole text is on disk when Qt reads it.
  screens.close();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName());
  // An inherited factor would multiply the scale of both screens and upset the expected ratios.
  environment.remove("QT_SCALE_FACTOR");
  const ChildOutcome child = RunChildCase(kFinerScreen, {"2"}, environment);
  ASSERT_TRUE(child.Finished);
  EXPECT_EQ(child.Status, QProcess::NormalExit);
  EXPECT_EQ(child.Code, 0) << child.Said;
}

TEST(Canvas, RefreshRunsPaintAtOnceAndARepaintOnlyCopiesTheImage) {
  Window window;
  Canvas& canvas = window.AddControl<Canvas>("Cnvs");
  canvas.SetWidth(40);
  canvas.SetHeight(30);
  int paints = 0;
  canvas.Paint = [&](const std::shared_ptr<Graphics>& g) {
    ++paints;
    g->ForeColor = Color::FromHex(0xFF0000);
    g->FillRect(0, 0, 10, 10);
  };
  canvas.Refresh();
  // Counted before any event is processed and while the window is still hidden: Paint ran inside
  // Refresh itself.
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(PixelAt(canvas, 5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(qAlpha(PixelAt(canvas, 20, 20)), 0) << "cleared where Paint drew nothing";

  window.Show();
  canvas.Widget()->repaint();
  QApplication::processEvents();
  EXPECT_EQ(paints, 1);
}

TEST(Canvas, GraphicsDrawsOutsidePaintIntoTheBackingImageOfTheCurrentSize) {
  Window window;
  Canvas& canvas = window.AddControl<Canvas>("Cnvs");
  int paints = 0;
  canvas.Paint = [&](const std::shared_ptr<Graphics>&) { ++paints; };
  // Taken before the size is set; the same object must then draw into the image of the new size.
  const std::shared_ptr<Graphics> g = canvas.Graphics();
  // The window is hidden: the new size must reach the backing image all the same.
  canvas.SetWidth(50);
  canvas.SetHeight(20);
  g->ForeColor = Color::FromHex(0x0000FF);
  // Covers columns 40 to 49 and rows 10 to 19, the far corner of the 50 by 20 image.
  g->FillRect(40, 10, 10, 10);
  EXPECT_EQ(canvas.Backing().Image().size(), QSize(50, 20));
  EXPECT_EQ(PixelAt(canvas, 45, 15), qRgb(0, 0, 255));

  window.Show();
  QApplication::processEvents();
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(PixelAt(canvas, 45, 15), qRgb(0, 0, 255));
}

TEST(Canvas, TheBackdropShowsBeneathWhatIsDrawnAndFollowsDrawingIntoIt) {
  Window window;
  Canvas& swatch = window.AddControl<Canvas>("CBgk");
  swatch.SetWidth(37);
  swatch.SetHeight(37);
  const auto backdrop = std::make_shared<Picture>(35, 35);
  // Set while still blank: the canvas shares the picture, so what is drawn into it afterwards
  // shows too.
  swatch.SetBackdrop(backdrop);
  backdrop->Graphics()->ForeColor = Color::FromHex(0x00FF00);
  backdrop->Graphics()->FillRect(0, 0, 35, 35);
  swatch.Graphics()->ForeColor = Color::FromHex(0x7F7F7F);
  swatch.Graphics()->DrawRect(0, 0, 35, 35);

  const QImage shown = swatch.ScreenImage();
  // The canvas's own image has only an outline, so at (10, 10) the green beneath is seen, while at
  // (0, 10) the gray outline covers it. Pixel (36, 36) is the canvas's last and lies outside the
  // 35 by 35 backdrop.
  EXPECT_EQ(shown.pixel(10, 10), qRgb(0, 255, 0));
  EXPECT_EQ(shown.pixel(0, 10), qRgb(127, 127, 127));
  EXPECT_EQ(qAlpha(shown.pixel(36, 36)), 0) << "the window shows where neither covers";
}

TEST(Canvas, OnScreenTheWindowShowsWhereNoOpaqueBackdropCoversTheCanvas) {
  Window window;
  window.SetBackColor(Color::FromHex(0x00FF00));
  window.SetHasBackColor(true);
  Canvas& canvas = window.AddControl<Canvas>("Cnvs");
  canvas.SetWidth(40);
  canvas.SetHeight(30);
  window.Show();
  const auto shown = [&](int x, int y) {
    // Grabs anew at each call, so a changed backdrop or width is seen; mapTo turns the canvas's
    // coordinates into those of the grabbed content.
    return window.ContentWidget()->grab().toImage().pixel(canvas.Widget()->mapTo(window.ContentWidget(), QPoint(x, y)));
  };
  // A new picture is opaque white even with nothing drawn into it, and at 40 by 30 it reaches the
  // canvas's last pixel, (39, 29).
  canvas.SetBackdrop(std::make_shared<Picture>(40, 30));
  EXPECT_EQ(shown(39, 29), qRgb(255, 255, 255));
  canvas.SetBackdrop(std::make_shared<Picture>(20, 30));
  EXPECT_EQ(shown(39, 29), qRgb(0, 255, 0)) << "beside a backdrop smaller than the canvas";
  canvas.SetBackdrop(std::make_shared<Picture>(40, 30));
  // The backdrop is not stretched: it still ends at column 39, and the window's green shows in
  // columns 40 to 59.
  canvas.SetWidth(60);
  EXPECT_EQ(shown(59, 29), qRgb(0, 255, 0)) << "beside a backdrop the canvas has outgrown";
}
