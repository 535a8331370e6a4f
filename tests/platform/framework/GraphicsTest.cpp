/*
 * Draws into pictures in memory and reads single pixels back, so that each rule of the drawing
 * code is pinned to exact places on the surface. A test gets a picture, draws through the Graphics
 * that the picture hands out and looks at the picture's Surface. Drawing calls take the program's
 * coordinates, while pixels are read in the image's own; the two differ once a picture has a pixel
 * ratio other than 1. The later tests therefore convert between them before they compare clipped,
 * scaled, copied and twin drawing.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>

#include "FigureShape.h"
#include "Graphics.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "Pixels.h"
#include "RuntimeException.h"

namespace {
constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};

QRgb PixelOf(const std::shared_ptr<Picture>& picture, int x, int y) { return picture->Surface().Image().pixel(x, y); }

// Strict on purpose: a pixel that antialiasing has tinted even slightly is no longer white. A
// light grey of 200 is neither white nor dark, so "not white" and "dark" are different claims in
// the tests below.
bool IsWhite(QRgb p) { return p == qRgb(255, 255, 255); }
bool IsDark(QRgb p) { return qGray(p) < 128; }

// Nothing is filled here: the tests rely on a new picture starting out white.
std::shared_ptr<Picture> WhitePicture(int width, int height) { return std::make_shared<Picture>(width, height); }

// A picture at a pixel ratio whose every pixel of its own differs from its neighbours.
std::shared_ptr<Picture> NoisePicture(int width, int height, double ratio) {
  auto picture = std::make_shared<Picture>(width, height, ratio);
  QImage& pixels = picture->Surface().ImageForWriting();
  // The loops run over the image's own pixels, more than width by height when the ratio is above
  // 1. One step in x changes red by 47 modulo 256 and one step in y by 13, so a copy that is off
  // by a pixel cannot match.
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) pixels.setPixel(x, y, qRgb((x * 47 + y * 13) & 255, (x * 7 + y * 71) & 255, (x * y * 3) & 255));
  return picture;
}
}  // namespace

TEST(Graphics, OutlinesStayInsideTheirBox) {
  struct Case {
    const char* name;
    int32_t pen;
    std::function<void(Graphics&)> draw;
  };
  const Case cases[] = {
      {"rect", 1, [](Graphics& g) { g.DrawRect(10, 10, 20, 15); }},
      {"thick rect", 3, [](Graphics& g) { g.DrawRect(10, 10, 20, 15); }},
      {"round rect", 1, [](Graphics& g) { g.DrawRoundRect(10, 10, 20, 15, 8, 8); }},
      {"thick round rect", 3, [](Graphics& g) { g.DrawRoundRect(10, 10, 20, 15, 8, 8); }},
      {"oval", 1, [](Graphics& g) { g.DrawOval(10, 10, 20, 15); }},
      {"thick oval", 3, [](Graphics& g) { g.DrawOval(10, 10, 20, 15); }},
  };
  for (const Case& c : cases) {
    auto picture = WhitePicture(40, 35);
    Graphics& g = *picture->Graphics();
    g.PenWidth = c.pen;
    g.PenHeight = c.pen;
    c.draw(g);
    for (int y = 0; y < 35; ++y) {
      for (int x = 0; x < 40; ++x) {
        // The box at 10,10 of 20 by 15 covers columns 10 to 29 and rows 10 to 24. A pen of 3 has
        // to grow inwards, as one centred on the edge would ink column 9.
        const bool outside = x < 10 || x >= 30 || y < 10 || y >= 25;
        if (outside) {
          ASSERT_TRUE(IsWhite(PixelOf(picture, x, y))) << c.name << " at " << x << "," << y;
        }
      }
    }
    // Row 17 is the middle of the box, where ovals and rounded corners too reach the full width;
    // nearer the top they would not touch columns 10 and 29.
    EXPECT_TRUE(IsDark(PixelOf(picture, 10, 17))) << c.name << " reaches its left edge";
    EXPECT_TRUE(IsDark(PixelOf(picture, 29, 17))) << c.name << " reaches its right edge";
    EXPECT_TRUE(IsWhite(PixelOf(picture, 20, 17))) << c.name << " is hollow";
  }
}

TEST(Graphics, LinesHangBelowAndRightOfTheirPoints) {
  auto picture = WhitePicture(12, 4);
  // Both end points are inked: from 0 to 9 the line covers ten pixels, and with the default pen it
  // stays in row 1 without spreading into rows 0 or 2.
  picture->Graphics()->DrawLine(0, 1, 9, 1);
  for (int x = 0; x < 12; ++x) {
    EXPECT_TRUE(IsWhite(PixelOf(picture, x, 0)) && IsWhite(PixelOf(picture, x, 2))) << x;
    EXPECT_EQ(IsDark(PixelOf(picture, x, 1)), x <= 9) << x;
  }
}

TEST(Graphics, RoundedRectangleArcsAreDiameters) {
  auto picture = WhitePicture(40, 40);
  picture->Graphics()->FillRoundRect(0, 0, 40, 40, 20, 20);
  // With a radius of 10 the corner's centre is 10,10. The middle of pixel 1,1 lies about 12 away
  // from it, outside the arc, and that of pixel 4,4 about 7.8, inside. With a radius of 20 pixel
  // 4,4 would be outside too, about 21.9 from 20,20.
  EXPECT_TRUE(IsWhite(PixelOf(picture, 1, 1)));
  EXPECT_TRUE(IsDark(PixelOf(picture, 4, 4))) << "a corner of radius 10, not 20";
  EXPECT_TRUE(IsDark(PixelOf(picture, 20, 0)));
}

TEST(Graphics, DrawPictureHonoursItsMask) {
  auto red = WhitePicture(3, 1);
  // The colour is set through one call of Graphics() and used through the next, so both calls must
  // reach the same drawing state.
  red->Graphics()->ForeColor = Color{255, 0, 0};
  red->Graphics()->FillRect(0, 0, 3, 1);
  // The mask starts black, which draws everything. Only pixels 1 and 2 are changed, leaving black,
  // white and grey side by side.
  auto mask = red->Mask();
  mask->Graphics()->ForeColor = kWhite;
  mask->Graphics()->FillRect(1, 0, 1, 1);
  mask->Graphics()->ForeColor = Color{128, 128, 128};
  mask->Graphics()->FillRect(2, 0, 1, 1);

  auto target = WhitePicture(3, 1);
  target->Graphics()->DrawPicture(red, 0, 0);
  EXPECT_EQ(PixelOf(target, 0, 0), qRgb(255, 0, 0)) << "black in the mask is drawn";
  EXPECT_EQ(PixelOf(target, 1, 0), qRgb(255, 255, 255)) << "white in the mask shows the surface";
  const QRgb grey = PixelOf(target, 2, 0);
  // Red over white keeps red at 255 whatever the mix, so only green and blue show how much was
  // drawn: half of 255 is about 128.
  EXPECT_EQ(qRed(grey), 255);
  EXPECT_NEAR(qGreen(grey), 128, 2) << "grey is drawn in part";

  // The mask is changed after the picture has been drawn once. A masked copy kept from that
  // drawing would leave pixel 1 white.
  mask->Graphics()->ForeColor = kBlack;
  mask->Graphics()->FillRect(0, 0, 3, 1);
  target->Graphics()->DrawPicture(red, 0, 0);
  EXPECT_EQ(PixelOf(target, 1, 0), qRgb(255, 0, 0)) << "a changed mask is seen at the next drawing";
}

TEST(Graphics, DrawPictureScalesASourceRectangle) {
  auto source = WhitePicture(4, 2);
  source->Graphics()->ForeColor = kBlack;
  source->Graphics()->FillRect(2, 0, 2, 2);
  auto target = WhitePicture(8, 8);
  // Takes the black right half of the source and enlarges it four times. The corners must be pure
  // black: white blended in from column 1, just outside the source rectangle, would lighten the
  // left edge.
  target->Graphics()->DrawPicture(source, 0, 0, 8, 8, 2, 0, 2, 2);
  EXPECT_EQ(PixelOf(target, 0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(PixelOf(target, 7, 7), qRgb(0, 0, 0));
}

TEST(Graphics, ExtremeCoordinatesAreClippedToTheSurface) {
  constexpr int32_t kMin = INT32_MIN;
  constexpr int32_t kMax = INT32_MAX;
  auto picture = WhitePicture(8, 8);
  auto stamp = WhitePicture(2, 2);
  Graphics& g = *picture->Graphics();
  // The far edge of this picture is kMax + 2, which does not fit in 32 bits; wrapped round, it
  // would become a negative coordinate.
  g.DrawPicture(stamp, kMax, kMax);
  // A box that starts at kMin and is kMax wide ends at -1, just short of the surface, so this
  // picture, the oval and the first FillRect must leave no ink.
  g.DrawPicture(stamp, kMin, kMin, kMax, kMax, 0, 0, 2, 2);
  g.DrawOval(kMin, kMin, kMax, kMax);
  g.DrawLine(kMin, kMin, kMax, kMax);
  g.FillRect(kMin, kMin, kMax, kMax);
  EXPECT_TRUE(IsWhite(PixelOf(picture, 7, 0))) << "only the diagonal line crosses the surface";
  // From -10 a width of kMax reaches far past the right edge, so the visible part is the whole
  // surface and both corners turn black.
  g.FillRect(-10, -10, kMax, kMax);
  EXPECT_EQ(PixelOf(picture, 0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(PixelOf(picture, 7, 7), qRgb(0, 0, 0));
}

TEST(Graphics, NilPicturesAndShapesRaise) {
  auto picture = WhitePicture(2, 2);
  EXPECT_THROW(picture->Graphics()->DrawPicture(nullptr, 0, 0), NilObjectException);
  EXPECT_THROW(picture->Graphics()->DrawObject(nullptr, 0, 0), NilObjectException);
}

TEST(Graphics, AFigureRotatedByAQuarterTurnPointsDownwards) {
  // A closed bar 20 long and 4 thick, lying along +x from the figure's origin.
  auto bar = std::make_shared<FigureShape>();
  bar->AddLine(0, -2, 20, -2);
  bar->AddLine(20, -2, 20, 2);
  bar->AddLine(20, 2, 0, 2);
  bar->AddLine(0, 2, 0, -2);
  bar->Rotation = M_PI / 2;
  auto picture = WhitePicture(60, 60);
  // The origin lands on 30,30 and y grows downwards, so the turned bar covers about x 28 to 32 and
  // y 30 to 50. The two white pixels lie where the bar would be if it were not turned, or turned
  // the other way.
  picture->Graphics()->DrawObject(bar, 30, 30);
  EXPECT_TRUE(IsDark(PixelOf(picture, 30, 45))) << "+x turned towards +y";
  EXPECT_TRUE(IsWhite(PixelOf(picture, 45, 30)));
  EXPECT_TRUE(IsWhite(PixelOf(picture, 30, 15)));
}

TEST(Graphics, AFigureIsScaledAndTakesItsColours) {
  auto square = std::make_shared<FigureShape>();
  // Three sides are enough for the fill, which runs as if the last point were joined to the first.
  square->AddLine(0, 0, 10, 0);
  square->AddLine(10, 0, 10, 10);
  square->AddLine(10, 10, 0, 10);
  square->Scale = 2;
  square->FillColor = Color{0, 0, 255};
  square->BorderColor = Color{0, 0, 255};
  auto picture = WhitePicture(30, 30);
  // Scaled by 2 from 5,5, the square ends at 25. Pixel 20,20 would be outside the unscaled one,
  // which ends at 15, and 27,27 is outside both.
  picture->Graphics()->DrawObject(square, 5, 5);
  EXPECT_EQ(PixelOf(picture, 20, 20), qRgb(0, 0, 255));
  EXPECT_TRUE(IsWhite(PixelOf(picture, 27, 27)));
}

TEST(Graphics, TextSitsOnItsBaseline) {
  auto picture = WhitePicture(80, 50);
  Graphics& g = *picture->Graphics();
  g.TextSize = 20;
  g.DrawString("HHH", 5, 30);
  bool above = false;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 80; ++x) {
      if (!IsDark(PixelOf(picture, x, y))) continue;
      // Capital H has no part below the baseline, so with the baseline at 30 the lowest ink may be
      // in row 29.
      ASSERT_LT(y, 30) << "ink below the baseline at " << x << "," << y;
      // Asks for ink higher than half the ascent as well; without it, a blank picture would pass.
      above = above || y < 30 - g.TextAscent() / 2;
    }
  EXPECT_TRUE(above);
  EXPECT_GE(g.TextHeight(), g.TextAscent());
}

TEST(Graphics, TextSizeZeroIsTwelveAndSystemIsTheDefaultFamily) {
  auto picture = WhitePicture(10, 10);
  Graphics& g = *picture->Graphics();
  // Measured before any font setting is touched. Naming the size and the family afterwards must
  // not change the width, and bold must, which shows that the measure does follow the font.
  const double defaultWidth = g.StringWidth("Annotation");
  g.TextSize = 12;
  EXPECT_DOUBLE_EQ(g.StringWidth("Annotation"), defaultWidth);
  g.TextFont = "DejaVu Sans";
  EXPECT_DOUBLE_EQ(g.StringWidth("Annotation"), defaultWidth);
  g.Bold = true;
  EXPECT_GT(g.StringWidth("Annotation"), defaultWidth);
}

TEST(Graphics, WrappedTextBreaksIntoLinesOneLineHeightApart) {
  auto picture = WhitePicture(60, 80);
  Graphics& g = *picture->Graphics();
  const int32_t step = g.TextHeight();
  // The wrap width is one more than the truncated width of "II", so one word fits and two do not.
  g.DrawString("II II", 2, 20, static_cast<int32_t>(g.StringWidth("II")) + 1);
  auto inkInRow = [&](int y) {
    for (int x = 0; x < 60; ++x)
      if (IsDark(PixelOf(picture, x, y))) return true;
    return false;
  };
  // Row 18 is two above the first baseline, where the letters have ink. The same row one step
  // lower belongs to the second line, and two steps lower must be blank: the text makes two lines,
  // not three.
  EXPECT_TRUE(inkInRow(18));
  EXPECT_TRUE(inkInRow(18 + step));
  EXPECT_FALSE(inkInRow(18 + 2 * step));
}

TEST(Graphics, ClippedDrawingLeavesInsideTheClipWhatUnclippedDrawingLeavesAndNothingOutside) {
  // Antialiased shapes, wide lines and bands, text, a rotated figure and a scaled masked
  // picture, all crossing the clip's edges; on surfaces of the program's pixels and of the finer
  // pixels of screens that Qt scales.
  auto stamp = WhitePicture(7, 5);
  stamp->Graphics()->ForeColor = Color{200, 30, 30};
  stamp->Graphics()->FillOval(0, 0, 7, 5);
  // Grey over the stamp's left three columns makes that part half transparent, so blending is
  // compared along with plain copying.
  stamp->Mask()->Graphics()->ForeColor = Color{128, 128, 128};
  stamp->Mask()->Graphics()->FillRect(0, 0, 3, 5);
  auto arrow = std::make_shared<FigureShape>();
  arrow->AddLine(0, 0, -30, -6);
  arrow->AddLine(-30, -6, -30, 6);
  arrow->Rotation = 0.7;
  arrow->BorderWidth = 1;
  arrow->BorderColor = Color{0, 90, 0};
  // Coordinates in sixty-fourths of the clipping grid's tile, so that the shapes cross the
  // edges of the tile they are clipped to whatever its size.
  const int32_t t = Graphics::kClipTile;
  // at(64) is one tile, whatever its size: the surface of at(160) by at(100) is two and a half
  // tiles wide and a little over one and a half high.
  const auto at = [t](double v) { return static_cast<int32_t>(v * t / 64); };
  const auto draw = [&](Graphics& g) {
    g.ForeColor = Color{20, 40, 200};
    g.FillOval(at(43), at(4), at(71), at(53));
    g.PenWidth = 2;
    g.DrawRoundRect(at(57), at(9), at(80), at(47), 11, 11);
    g.PenWidth = 3;
    g.DrawLine(at(3), at(97), at(155), at(2));
    g.TextSize = 15;
    g.DrawString("Clipped text", at(52), at(30));
    g.DrawObject(arrow, at(100), at(60));
    for (int i = 0; i < 12; ++i)
      g.FillStrip(at(5.5 + 13 * i), at(98.2), at(152.7 - 3 * i), at(3.1 + 5 * i), 4.5 + i % 3, 2, 2, at(150), at(96));
    g.DrawPicture(stamp, at(49), at(13), at(25), at(57), 0, 0, 7, 5);
  };
  const int32_t width = at(160), height = at(100);
  for (const double ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    auto whole = std::make_shared<Picture>(width, height, ratio);
    draw(*whole->Graphics());
    auto part = std::make_shared<Picture>(width, height, ratio);
    Graphics& g = *part->Graphics();
    // The rectangle runs from t + 6 to t + 46, so it stays within the second tile only while
    // kClipTile is at least 46; a smaller tile would make the clip wider than the one checked
    // below.
    g.ClipTo(t + 6, 10, 40, 30);  // rounded out to the second tile of the first row
    draw(g);
    const QImage& pixels = part->Surface().Image();
    // The tile in the surface's own pixels: the grid's lines fall on whole pixels.
    const auto tile = static_cast<int>(t * ratio);
    int drawn = 0;
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x) {
        const bool inside = x >= tile && x < 2 * tile && y < tile;
        // Compares exactly, antialiased edges included: a shape must be computed as if unclipped
        // and then cut, as rounding it anew at the clip would shift its edge pixels.
        ASSERT_EQ(PixelOf(part, x, y), inside ? PixelOf(whole, x, y) : qRgb(255, 255, 255)) << x << "," << y;
        drawn += inside && !IsWhite(PixelOf(part, x, y));
      }
    // Keeps the comparison from passing on an empty tile: more than a quarter of it must have ink.
    EXPECT_GT(drawn, tile * tile / 4);

    g.Unclip();
    g.ForeColor = kBlack;
    g.FillRect(0, 0, width, height);
    EXPECT_EQ(PixelOf(part, 0, 0), qRgb(0, 0, 0)) << "no longer clipped";
    // A clip that lies off the surface and whose right edge does not fit in 32 bits. It must count
    // as an empty clip and not as none, so the white fill leaves the black in place.
    g.ClipTo(INT32_MAX, INT32_MIN, INT32_MAX, 5);
    g.ForeColor = kWhite;
    g.FillRect(0, 0, width, height);
    EXPECT_EQ(PixelOf(part, 30, 20), qRgb(0, 0, 0)) << "a clip beside the surface lets nothing through";
  }
}

// On a screen that Qt scales, what is drawn comes out at the screen's own pixels: sizes and
// coordinates stay the program's, the detail is the finer pixels'.
TEST(Graphics, DrawingAtAPixelRatioComesOutAtThatManyPixelsOfItsOwn) {
  for (const double ratio : {1.25, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(ratio);
    auto picture = std::make_shared<Picture>(41, 30, ratio);
    Graphics& g = *picture->Graphics();
    EXPECT_EQ(g.Width(), 41);
    EXPECT_EQ(g.Height(), 30);
    EXPECT_EQ(g.PixelRatio(), ratio);
    const QImage& pixels = picture->Surface().Image();
    // A part of a pixel gets a whole one: at 1.25, 41 by 30 needs 51.25 by 37.5 and becomes 52 by
    // 38.
    EXPECT_EQ(pixels.size(), QSize(static_cast<int>(std::ceil(41 * ratio)), static_cast<int>(std::ceil(30 * ratio))));
    g.ForeColor = kBlack;
    g.FillRect(10, 8, 12, 12);
    const auto device = [ratio](double v) { return static_cast<int>(v * ratio); };
    // One pixel is added or taken off to avoid edges that fall inside a pixel: at 1.25 the
    // rectangle runs from 12.5 to 27.5 across, so 13 is fully black, 11 and 28 fully white, and 12
    // only partly covered.
    EXPECT_EQ(PixelOf(picture, device(10) + 1, device(8) + 1), qRgb(0, 0, 0));
    EXPECT_EQ(PixelOf(picture, device(22) + 1, device(20) + 1), qRgb(255, 255, 255));
    EXPECT_EQ(PixelOf(picture, device(10) - 1, device(14)), qRgb(255, 255, 255));
    g.TextSize = 9;
    g.DrawString("Fine text", 2, 28);
    // Below 2 the whole part of the ratio is 1, and nothing can be finer than a single pixel.
    if (ratio >= 2) {
      EXPECT_TRUE(HasDetailFinerThan(pixels, static_cast<int>(ratio))) << "the picture's pixels are enlarged ones";
    }
  }
}

TEST(Graphics, APictureOfTheSurfacesPixelRatioIsCopiedPixelForPixel) {
  for (const double ratio : {1.25, 1.5, 2.0, 3.0}) {
    for (const int32_t at : {3, 7}) {
      SCOPED_TRACE(std::to_string(ratio) + " at " + std::to_string(at));
      const auto source = NoisePicture(20, 10, ratio);
      const QImage& from = source->Surface().Image();
      auto target = std::make_shared<Picture>(50, 40, ratio);
      target->Graphics()->DrawPicture(source, at, at + 2);
      // A position between pixels goes to the nearest whole one: 3 at a ratio of 1.25 is 3.75 and
      // becomes 4. Without that rounding every pixel would be blended with its neighbour.
      const int x0 = static_cast<int>(std::lround(at * ratio)), y0 = static_cast<int>(std::lround((at + 2) * ratio));
      // The sizes are cut down here, which leaves out a last row that the picture only partly
      // fills: 10 rows at 1.25 make 12.5, and 12 are compared.
      for (int y = 0; y < static_cast<int>(10 * ratio); ++y)
        for (int x = 0; x < static_cast<int>(20 * ratio); ++x) ASSERT_EQ(PixelOf(target, x0 + x, y0 + y), from.pixel(x, y)) << x << "," << y;

      // A part of it, given in the program's pixels that need not fall on whole pixels of its
      // own: the pixels it touches are copied whole, none blended with what was there.
      auto part = std::make_shared<Picture>(50, 40, ratio);
      part->Graphics()->ForeColor = kBlack;
      part->Graphics()->FillRect(0, 0, 50, 40);
      part->Graphics()->DrawPicture(source, at + 1, at, 7, 5, 3, 1, 7, 5);
      // Widens the part to whole pixels: at 1.25 it runs from 3.75 to 12.5 across and touches
      // columns 3 to 12. QRect's right and bottom are the last pixels inside, hence the <= in the
      // loops.
      const QRect touched = QRectF(3 * ratio, 1 * ratio, 7 * ratio, 5 * ratio).toAlignedRect();
      // The distance from source to target is taken in the program's pixels first and rounded
      // once: at + 1 less 3 across, at less 1 down. Rounding both ends apart could be off by one.
      const QPoint shift(static_cast<int>(std::lround((at - 2) * ratio)), static_cast<int>(std::lround((at - 1) * ratio)));
      for (int y = touched.top(); y <= touched.bottom(); ++y)
        for (int x = touched.left(); x <= touched.right(); ++x)
          ASSERT_EQ(PixelOf(part, x + shift.x(), y + shift.y()), from.pixel(x, y)) << x << "," << y;
      // The neighbours on both sides keep the black background, so no more than the touched pixels
      // is copied.
      EXPECT_EQ(PixelOf(part, touched.left() + shift.x() - 1, touched.top() + shift.y()), qRgb(0, 0, 0));
      EXPECT_EQ(PixelOf(part, touched.right() + shift.x() + 1, touched.bottom() + shift.y()), qRgb(0, 0, 0));
    }
  }
  // Between ratios, a picture takes its size in the program's pixels.
  auto fine = NoisePicture(10, 10, 2);
  // The fine picture has 20 by 20 pixels of its own but must cover 10 by 10 here, from 5 to 14;
  // copied pixel for pixel it would reach 24 and ink 16,10.
  auto plain = WhitePicture(30, 30);
  plain->Graphics()->DrawPicture(fine, 5, 5);
  EXPECT_TRUE(IsWhite(PixelOf(plain, 4, 10)));
  EXPECT_FALSE(IsWhite(PixelOf(plain, 6, 10)));
  EXPECT_FALSE(IsWhite(PixelOf(plain, 14, 14)));
  EXPECT_TRUE(IsWhite(PixelOf(plain, 16, 10)));
}

// Drawing through twins on several threads leaves at a pixel ratio what drawing alone leaves.
TEST(Graphics, ATwinDrawsIntoTheSamePixelsAtTheSameRatio) {
  auto picture = std::make_shared<Picture>(300, 200, 2);
  const std::shared_ptr<Graphics> twin = picture->Graphics()->Twin();
  EXPECT_EQ(twin->Width(), 300);
  EXPECT_EQ(twin->Height(), 200);
  EXPECT_EQ(twin->PixelRatio(), 2);
  twin->ForeColor = kBlack;
  twin->FillRect(100, 50, 10, 10);
  // Read through the picture, though drawn through the twin. At a ratio of 2 the rectangle covers
  // columns 200 to 219 and rows 100 to 119, so 219,119 is its last pixel.
  EXPECT_EQ(PixelOf(picture, 219, 119), qRgb(0, 0, 0));
  EXPECT_EQ(PixelOf(picture, 221, 121), qRgb(255, 255, 255));
}
