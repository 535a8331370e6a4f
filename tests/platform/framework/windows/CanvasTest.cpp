#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "Canvas.h"
#include "Graphics.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "Window.h"

namespace {
QRgb PixelAt(const Canvas& canvas, int x, int y) { return canvas.Backing().Image().pixel(x, y); }
}  // namespace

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
  const std::shared_ptr<Graphics> g = canvas.Graphics();
  // The window is hidden: the new size must reach the backing image all the same.
  canvas.SetWidth(50);
  canvas.SetHeight(20);
  g->ForeColor = Color::FromHex(0x0000FF);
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
  swatch.SetBackdrop(backdrop);
  backdrop->Graphics()->ForeColor = Color::FromHex(0x00FF00);
  backdrop->Graphics()->FillRect(0, 0, 35, 35);
  swatch.Graphics()->ForeColor = Color::FromHex(0x7F7F7F);
  swatch.Graphics()->DrawRect(0, 0, 35, 35);

  const QImage shown = swatch.ScreenImage();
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
    return window.ContentWidget()->grab().toImage().pixel(canvas.Widget()->mapTo(window.ContentWidget(), QPoint(x, y)));
  };
  canvas.SetBackdrop(std::make_shared<Picture>(40, 30));
  EXPECT_EQ(shown(39, 29), qRgb(255, 255, 255));
  canvas.SetBackdrop(std::make_shared<Picture>(20, 30));
  EXPECT_EQ(shown(39, 29), qRgb(0, 255, 0)) << "beside a backdrop smaller than the canvas";
  canvas.SetBackdrop(std::make_shared<Picture>(40, 30));
  canvas.SetWidth(60);
  EXPECT_EQ(shown(59, 29), qRgb(0, 255, 0)) << "beside a backdrop the canvas has outgrown";
}
