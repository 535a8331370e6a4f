// Overlay geometry, and the pixels an overlay leaves on the surfaces it is drawn into.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "RenderedForms.h"
#include "RenderingFixtures.h"
#include "RuntimeException.h"
#include "TIndicatorsOverLay.h"

namespace {
// The ground differs from the box fill, the arrow and the grey outline, so one exact pixel read
// tells which part lies there. The arrow and fill colours have to stay equal to those PlainStyle
// sets.
const Color kGround = Color::FromHex(0x00A000);
const Color kArrow = Color::FromHex(0xFF0000);
const Color kBoxFill = Color::FromHex(0xFFFFFF);

// The two targets of a draw, equal at the start so that they can be compared afterwards. The
// pictures are shared pointers: copying a Surfaces shares them, and a clean pair takes a newly
// constructed one.
struct Surfaces {
  std::shared_ptr<Picture> Back = FilledPicture(400, 400, kGround);
  std::shared_ptr<Picture> Canvas = FilledPicture(400, 400, kGround);
};

std::shared_ptr<TIndicatorsOverLay> Assigned(const std::shared_ptr<TIndicatorsParameters>& style) {
  auto overlay = std::make_shared<TIndicatorsOverLay>();
  overlay->Assign(style);
  return overlay;
}

// Replaces both points before each draw, so one overlay can be drawn again elsewhere. FullRect
// follows the new points once this returns.
void DrawAt(TIndicatorsOverLay& overlay, Surfaces& s, int32_t xi, int32_t yi, int32_t xf, int32_t yf) {
  overlay.Pi = NewPoint(xi, yi);
  overlay.Pf = NewPoint(xf, yf);
  overlay.Go(s.Back->Graphics(), s.Canvas->Graphics());
}

// Plain values, so that a whole rectangle is compared and not the point objects that a TRect
// refers to.
struct Corners {
  int32_t Left, Top, Right, Bottom;
  friend bool operator==(const Corners&, const Corners&) = default;
};

Corners CornersOf(const TRect& r) { return {r.LeftTop->x, r.LeftTop->y, r.RightBottom->x, r.RightBottom->y}; }

// The pixel at `back` pixels behind the point (x, y) along the unit direction (dx, dy), and
// `side` pixels to its left.
Color Along(const std::shared_ptr<Picture>& p, double x, double y, double dx, double dy, double back, double side) {
  // Rounding to the nearest pixel keeps probes on the axis for diagonal arrows too. A negative
  // `back` reads past the point: -15 from (350, 200) along (1, 0) is (365, 200).
  return PixelAt(p, static_cast<int32_t>(std::lround(x - back * dx - side * dy)),
                 static_cast<int32_t>(std::lround(y - back * dy + side * dx)));
}
}  // namespace

TEST(TIndicatorsOverLay, AssignPlacesTheOverlayAtTheDefaultPoints) {
  const auto overlay = Assigned(PlainStyle("Hello", 51, true));
  EXPECT_TRUE(overlay->Exist);
  EXPECT_EQ(std::make_pair(overlay->Pi->x, overlay->Pi->y), std::make_pair(100, 100));
  EXPECT_EQ(std::make_pair(overlay->Pf->x, overlay->Pf->y), std::make_pair(200, 70));
  // A 51 x 18 box centred on (100, 100), halves taken in floating point (74.5 gives 74), joined
  // with the box from (100, 70) to (200, 100) grown by 12.
  EXPECT_EQ(CornersOf(*overlay->FullRect), (Corners{74, 58, 212, 112}));
  // The picture spans FullRect, whose right and bottom are exclusive: 212 - 74 = 138 across and
  // 112 - 58 = 54 down.
  EXPECT_EQ(overlay->FullPict()->Width(), 138);
  EXPECT_EQ(overlay->FullPict()->Height(), 54);

  // With no arrow the points add nothing and the rectangle is the box alone: 51 across from 74, 18
  // down from 91.
  const auto withoutArrow = Assigned(PlainStyle("Hello", 51, false));
  EXPECT_EQ(CornersOf(*withoutArrow->FullRect), (Corners{74, 91, 125, 109}));
}

TEST(TIndicatorsOverLay, ArrowPointsInEachOfEightDirections) {
  const std::pair<int, int> directions[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (const auto& [ux, uy] : directions) {
    Surfaces s;
    // A narrow box without text keeps clear of the probes on the arrow: the one 80 behind the tip
    // is still 70 from the box's centre.
    const auto overlay = Assigned(PlainStyle("", 20, true));
    const double norm = std::hypot(ux, uy);
    const double dx = ux / norm, dy = uy / norm;
    // The tip lies about 150 from the centre in each direction; on a diagonal 150 / sqrt(2) =
    // 106.07, so it falls at 306 or 94.
    const int32_t xf = 200 + static_cast<int32_t>(std::lround(150 * dx));
    const int32_t yf = 200 + static_cast<int32_t>(std::lround(150 * dy));
    DrawAt(*overlay, s, 200, 200, xf, yf);
    const auto at = [&](double back, double side) { return Along(s.Canvas, xf, yf, dx, dy, back, side); };
    const std::string where = std::to_string(ux) + "," + std::to_string(uy);
    EXPECT_EQ(at(15, 0), kArrow) << where << " head";
    // The head is 12 wide on each side at 40 behind the tip, hence 9 at 30, and holds a probe 6
    // off the axis. The shaft is only 3 each side, so the probe at 7 further down must find the
    // ground.
    EXPECT_EQ(at(30, 6), kArrow) << where << " head, left of the axis";
    EXPECT_EQ(at(30, -6), kArrow) << where << " head, right of the axis";
    EXPECT_EQ(at(80, 0), kArrow) << where << " shaft";
    EXPECT_EQ(at(80, 7), kGround) << where << " beside the shaft";
    EXPECT_EQ(at(-15, 0), kGround) << where << " beyond the tip";
    // The arrow starts at Pi, the centre of the box, so the fill shows there only if the box is
    // painted over the arrow.
    EXPECT_EQ(PixelAt(s.Canvas, 200, 200), kBoxFill) << where << " box over the tail";
  }
}

TEST(TIndicatorsOverLay, ShortArrowFoldsAndIsCutAtThePictureEdge) {
  Surfaces s;
  auto style = PlainStyle("", 20, true);
  style->form = 2;  // no box: only the arrow shows, in a 20 x 200 reserved box
  const auto overlay = Assigned(style);
  DrawAt(*overlay, s, 200, 200, 210, 200);
  // Across, the points 200 to 210 grown by 12 give 188 to 222, which holds the box's 190 to 210.
  // Down, the reserved 200 pixels around y = 200 decide.
  EXPECT_EQ(CornersOf(*overlay->FullRect), (Corners{188, 100, 222, 300}));
  EXPECT_EQ(PixelAt(s.Canvas, 205, 200), kArrow);
  EXPECT_EQ(PixelAt(s.Canvas, 189, 204), kArrow);   // a barb reaches back past Pi...
  EXPECT_EQ(PixelAt(s.Canvas, 186, 204), kGround);  // ...up to the picture's edge
  EXPECT_EQ(PixelAt(s.Canvas, 215, 200), kGround);

  // With both points equal the arrow has no length or direction, yet drawing must still work. The
  // single point grown by 12 gives 188 to 212, still wider than the box.
  Surfaces same;
  DrawAt(*overlay, same, 200, 200, 200, 200);
  EXPECT_EQ(CornersOf(*overlay->FullRect), (Corners{188, 100, 212, 300}));
}

TEST(TIndicatorsOverLay, MaskLetsTheSurfaceShowOutsideBoxAndArrow) {
  for (const int32_t form : {0, 1}) {
    Surfaces s;
    auto style = PlainStyle("Hello\nworld", 80, true);
    style->form = form;
    style->CornerRadius = 20;
    const auto overlay = Assigned(style);
    DrawAt(*overlay, s, 150, 150, 300, 300);
    const TRect& full = *overlay->FullRect;
    // The probe is one pixel inside FullRect, where only a rounded corner or a circle leaves the
    // ground free. With square corners the box itself would be there.
    EXPECT_EQ(PixelAt(s.Canvas, full.LeftTop->x + 1, full.LeftTop->y + 1), kGround) << form << " box corner";
    EXPECT_EQ(PixelAt(s.Canvas, full.RightBottom->x - 1, full.LeftTop->y + 1), kGround) << form << " empty corner";
    EXPECT_EQ(PixelAt(s.Canvas, 120, 150), kBoxFill) << form << " inside the box";
    // Halfway along the diagonal from (150, 150) towards (300, 300) and past the box's right edge
    // at 190, so only the shaft can colour it.
    EXPECT_EQ(PixelAt(s.Canvas, 250, 250), kArrow) << form << " on the arrow";
    EXPECT_EQ(PixelAt(s.Canvas, full.LeftTop->x - 1, 150), kGround) << form << " outside";
    EXPECT_TRUE(SamePixels(s.Back, s.Canvas)) << form << " backdrop and canvas alike";
  }
}

TEST(TIndicatorsOverLay, TextColourIsTheStylesTextColorOn) {
  Surfaces s;
  auto style = PlainStyle("MMMM", 80, false);
  // Green is set wherever the text must not take its colour from, and blue only in TextColorOn, so
  // the wrong source shows up as green letters.
  style->TextFont->Colour = Color::FromHex(0x00FF00);
  style->TextColorOff = Color::FromHex(0x00FF00);
  style->TextColorOn = Color::FromHex(0x0000FF);
  style->TextFont->Size = 30;
  const auto overlay = Assigned(style);
  DrawAt(*overlay, s, 200, 200, 200, 200);
  bool blue = false;
  for (int32_t x = 165; x < 235; ++x)
    for (int32_t y = 180; y < 220; ++y) {
      const Color c = PixelAt(s.Canvas, x, y);
      // Tells green text from everything else expected here: the ground has green 160, below 200,
      // and blue blended into white keeps red equal to green.
      EXPECT_FALSE(c.Green > 200 && c.Red < 50) << x << "," << y;
      // Exact blue needs a pixel wholly inside a stroke, which the large font size provides;
      // blended edges do not count.
      blue = blue || c == Color::FromHex(0x0000FF);
    }
  EXPECT_TRUE(blue);
}

TEST(TIndicatorsOverLay, ValuesBeyondTheEditorsNeverMakeDrawingFail) {
  // One set of extreme style values and points. `Visible` says whether the draw must change the
  // canvas at all; where it is false, not even the arrow may show, although every case asks for
  // one.
  struct Case {
    const char* Name;
    int32_t Width, Margin, Radius, Offset, Size, Form;
    std::string Text;
    int32_t Xi, Yi, Xf, Yf;
    bool Visible;
  };
  const std::string manyLines(255, '\n');
  const Case cases[] = {
      {"huge sizes, rectangle", INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, 0, manyLines, 100, 100, 150, 150, false},
      {"huge sizes, circle", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1, manyLines, 100, 100, 150, 150, false},
      {"no width", 0, 0, 0, 0, 12, 0, "text", 100, 100, 150, 150, true},
      {"negative sizes", -5, -5, -5, -500, -5, 0, "text", 100, 100, 150, 150, true},
      {"points far apart", 50, 2, 3, 0, 12, 0, "text", INT_MIN, INT_MIN, INT_MAX, INT_MAX, false},
      {"far off the surface", 50, 2, 3, 0, 12, 1, "text", 2000000000, 2000000000, 2000000000, 2000000000, false},
  };
  for (const Case& c : cases) {
    Surfaces s;
    auto style = PlainStyle(c.Text, c.Width, true);
    style->Margin = c.Margin;
    style->CornerRadius = c.Radius;
    style->VerticalOffset = c.Offset;
    style->TextFont->Size = c.Size;
    style->form = c.Form;
    const auto overlay = Assigned(style);
    EXPECT_NO_THROW(DrawAt(*overlay, s, c.Xi, c.Yi, c.Xf, c.Yf)) << c.Name;
    // Compares with an untouched ground, so a case fails both when something unexpected is drawn
    // and when an expected overlay is missing.
    EXPECT_EQ(!SamePixels(s.Canvas, FilledPicture(400, 400, kGround)), c.Visible) << c.Name;
  }
}

// An overlay without a style has nothing to draw from: Go raises instead of falling back on
// defaults, so Assign has to come first.
TEST(TIndicatorsOverLay, DrawingBeforeAssignRaises) {
  Surfaces s;
  TIndicatorsOverLay overlay;
  EXPECT_THROW(overlay.Go(s.Back->Graphics(), s.Canvas->Graphics()), NilObjectException);
}

TEST(TIndicatorsOverLay, PreviewGetsAWhiteBackdropWithTheSampleAndTheOverlay) {
  Surfaces s;
  const auto overlay = Assigned(PlainStyle("Hello", 60, true));
  const auto sample = FilledPicture(50, 50, Color::FromHex(0x0000FF));
  overlay->Pi = NewPoint(150, 150);
  overlay->Pf = NewPoint(250, 150);
  // Go1 makes the backdrop itself at the given size, puts the sample in its top left corner and
  // draws the overlay on both the backdrop and the canvas passed in. The probe at (240, 150) is 10
  // behind the tip, inside the head, and is read on both.
  const auto backdrop = overlay->Go1(300, 200, sample, s.Canvas->Graphics());
  EXPECT_EQ(backdrop->Width(), 300);
  EXPECT_EQ(PixelAt(backdrop, 10, 10), Color::FromHex(0x0000FF));
  EXPECT_EQ(PixelAt(backdrop, 100, 10), kBoxFill);
  EXPECT_EQ(PixelAt(backdrop, 240, 150), kArrow);
  EXPECT_EQ(PixelAt(s.Canvas, 240, 150), kArrow);
}

TEST(TIndicatorsOverLay, RedrawAfterAChangeShowsExactlyTheNewLook) {
  using Change = std::function<void(TIndicatorsParameters&)>;
  // Each entry changes one property that affects the picture, so a form kept from before the
  // change shows up under the name of that property. A new style property that alters the look
  // belongs here too.
  const std::pair<const char*, Change> changes[] = {
      {"text", [](TIndicatorsParameters& s) { s.Texte = "Other words"; }},
      {"font size", [](TIndicatorsParameters& s) { s.TextFont->Size = 18; }},
      {"bold", [](TIndicatorsParameters& s) { s.TextFont->Bold = true; }},
      {"text colour", [](TIndicatorsParameters& s) { s.TextColorOn = Color::FromHex(0x0000FF); }},
      {"background", [](TIndicatorsParameters& s) { s.TextBackgroundColor = Color::FromHex(0xFFFF00); }},
      {"outline", [](TIndicatorsParameters& s) { s.DecoColor = Color::FromHex(0x00FFFF); }},
      {"width", [](TIndicatorsParameters& s) { s.TailleTexte = 60; }},
      {"justification", [](TIndicatorsParameters& s) { s.Justify = 2; }},
      {"margin", [](TIndicatorsParameters& s) { s.Margin = 9; }},
      {"corner radius", [](TIndicatorsParameters& s) { s.CornerRadius = 30; }},
      {"form", [](TIndicatorsParameters& s) { s.form = 1; }},
      {"arrow colour", [](TIndicatorsParameters& s) { s.ArrowColor = Color::FromHex(0x000000); }},
      {"no arrow", [](TIndicatorsParameters& s) { s.WithArrow = false; }},
      {"vertical offset", [](TIndicatorsParameters& s) { s.VerticalOffset = 7; }},
  };
  for (const auto& [name, change] : changes) {
    Surfaces reused;
    const auto overlay = Assigned(PlainStyle("Hello world", 100, true));
    // This first draw matters: it gives the overlay a rendered form of the old look, which the
    // later Assign must make it drop.
    DrawAt(*overlay, reused, 150, 150, 300, 250);
    auto changed = PlainStyle("Hello world", 100, true);
    change(*changed);
    overlay->Assign(changed);
    // New surfaces, or the old look would remain under the new one and the comparison would fail
    // for that reason alone.
    reused = Surfaces();
    DrawAt(*overlay, reused, 150, 150, 300, 250);
    Surfaces fresh;
    DrawAt(*Assigned(changed), fresh, 150, 150, 300, 250);
    EXPECT_TRUE(SamePixels(reused.Canvas, fresh.Canvas)) << name;
    Surfaces before;
    DrawAt(*Assigned(PlainStyle("Hello world", 100, true)), before, 150, 150, 300, 250);
    // Guards the check above: if the change altered no pixel, a stale form would pass it
    // unnoticed.
    EXPECT_FALSE(SamePixels(before.Canvas, fresh.Canvas)) << name << " changes nothing visible";
  }
  // Here only the points move, with no Assign in between. What the overlay kept from the first
  // draw must then appear at the new place, with the arrow turned to its new direction.
  Surfaces moved, fresh;
  const auto overlay = Assigned(PlainStyle("Hello world", 100, true));
  DrawAt(*overlay, moved, 150, 150, 300, 250);
  moved = Surfaces();
  DrawAt(*overlay, moved, 160, 150, 300, 260);
  DrawAt(*Assigned(PlainStyle("Hello world", 100, true)), fresh, 160, 150, 300, 260);
  EXPECT_TRUE(SamePixels(moved.Canvas, fresh.Canvas));
}

// The overlay as one picture with its mask (FullPict) draws what the overlay draws itself, to
// within the antialiasing of the edges.
TEST(TIndicatorsOverLay, FullPictShowsWhatTheOverlayDraws) {
  // Tips to the right, along a diagonal, down to the left, straight up, and one under 6 pixels
  // away, where the arrow is shorter than its own head.
  const std::pair<int32_t, int32_t> tips[] = {{390, 200}, {390, 390}, {20, 330}, {200, 8}, {205, 203}};
  for (const int32_t form : {0, 1, 2}) {
    for (const auto& [xf, yf] : tips) {
      auto style = PlainStyle("Some words\nin a box", 90, true);
      style->form = form;
      style->CornerRadius = 25;
      const auto overlay = Assigned(style);
      Surfaces drawn;
      DrawAt(*overlay, drawn, 200, 200, xf, yf);
      Surfaces whole;
      // FullPict has its origin at the corner of FullRect, so it is placed there. Both depend on
      // the points, which DrawAt has set by now.
      whole.Canvas->Graphics()->DrawPicture(overlay->FullPict(), overlay->FullRect->LeftTop->x, overlay->FullRect->LeftTop->y);
      int differing = 0;
      for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 400; ++x) differing += !Near(PixelAt(drawn.Canvas, x, y), PixelAt(whole.Canvas, x, y), 100);
      EXPECT_EQ(differing, 0) << form << " to " << xf << "," << yf;
    }
  }
}

// An overlay keeps its text box at the box's size and nothing for its arrow, however long:
// an arrow across a large canvas costs no memory.
TEST(TIndicatorsOverLay, KeepsOnlyItsBoxWhateverTheArrowsLength) {
  for (const int32_t length : {0, 100, 5000, 60000}) {
    auto canvas = FilledPicture(1600, 1200, kGround);
    const auto overlay = Assigned(PlainStyle("A few words", 90, true));
    overlay->Pi = NewPoint(100, 100);
    overlay->Pf = NewPoint(100 + length, 100 + length / 2);
    overlay->Go(canvas->Graphics(), canvas->Graphics());
    const auto box = overlay->BoxPicture();
    ASSERT_TRUE(box) << length;
    EXPECT_EQ(box->Width(), 90) << length;
    EXPECT_LT(box->Height(), 40) << length;
    // Four bytes a pixel for the box and nothing else. A picture spanning the points at length
    // 5000 would take 5000 x 2500 x 4 = 50,000,000 bytes.
    EXPECT_EQ(overlay->RenderedBytes(), int64_t{box->Width()} * box->Height() * 4) << length;
    if (length >= 5000) {
      // The arrow falls 1 for every 2 across, so at x = 1500 it is at 100 + 1400 / 2 = 800. The
      // shorter lengths end before that.
      EXPECT_EQ(PixelAt(canvas, 1500, 800), kArrow) << length << ": the arrow crosses the canvas";
    }
  }
}

// A box is laid out ahead and rendered when it is first drawn: the size the layout gives it,
// by which a document's boxes are counted against their budget and placed, is the size it is
// rendered at.
TEST(TIndicatorsOverLay, ABoxLaidOutAheadIsRenderedAtTheSizeItWasGiven) {
  // Texts and sizes where measuring and rendering could part ways: no text, font size 0, bare line
  // breaks of both kinds, words wider than the box, margins beyond the width, accented letters,
  // and the form without a box.
  const struct {
    const char* text;
    int32_t width, size, margin, form;
  } cases[] = {
      {"", 1, 12, 0, 0},
      {"Left knee", 150, 0, 2, 0},
      {"Left knee", 150, 30, 200, 1},
      {"\n\n\n\n", 40, 200, 0, 0},
      {"\r\n\r\n", 40, 5, 3, 1},
      {"Awordmuchwiderthanitsbox", 1, 200, 200, 0},
      {"Awordmuchwiderthanitsbox", 1, 200, 0, 1},
      {"The quick brown fox jumps over the lazy dog.\nSecond paragraph, somewhat longer.", 90, 17, 5, 1},
      {"Ünïcödé wörds ärë wïdër", 60, 14, 1, 0},
      {"no box", 150, 12, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto style = PlainStyle(c.text, c.width, true);
    style->TextFont->Size = c.size;
    style->Margin = c.margin;
    style->form = c.form;
    TIndicatorsOverLay overlay;
    overlay.Assign(style, TIndicatorsOverLay::LayOut(*style));
    EXPECT_FALSE(overlay.BoxPicture());
    // Size and bytes are read before ReadyToDraw, while they can only come from the layout; read
    // afterwards, the rendered box would be compared with itself.
    const int64_t counted = overlay.RenderedBytes();
    const int32_t width = overlay.BoxWidth(), height = overlay.BoxHeight();
    overlay.ReadyToDraw();
    EXPECT_EQ(overlay.RenderedBytes(), counted);
    // No box for a form without one, nor for one too large to make, which refuses its document.
    if (c.form == 2 || counted == INT64_MAX) {
      EXPECT_FALSE(overlay.BoxPicture());
      continue;
    }
    ASSERT_TRUE(overlay.BoxPicture());
    EXPECT_EQ(overlay.BoxPicture()->Width(), width);
    EXPECT_EQ(overlay.BoxPicture()->Height(), height);
  }
}

// The pixels a box says it covers whole are pixels it paints the same over any ground: boxes
// with square corners, round corners, corners as round as the box allows, and circles.
TEST(TIndicatorsOverLay, ABoxCoversWholeOnlyPixelsItPaintsOpaque) {
  const struct {
    // A radius of 400 is far beyond what either box width can hold, so these cases depend on it
    // being limited to the box.
    int32_t form, cornerRadius, width;
  } cases[] = {{0, 0, 150}, {0, 20, 90}, {0, 400, 150}, {0, 400, 40}, {1, 0, 150}, {1, 0, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.form) + " " + std::to_string(c.cornerRadius) + " " + std::to_string(c.width));
    auto style = PlainStyle("Crack in the wall, to be checked before winter", c.width, false);
    style->form = c.form;
    style->CornerRadius = c.cornerRadius;
    TIndicatorsOverLay overlay;
    overlay.Assign(style);
    overlay.Pi = NewPoint(110, 100);
    const auto onBlack = FilledPicture(220, 200, Color::FromHex(0x000000));
    const auto onWhite = FilledPicture(220, 200, Color::FromHex(0xFFFFFF));
    // Without a second surface Go draws on the first alone. The same overlay goes on both grounds,
    // so the ground is the only difference between the pictures.
    overlay.Go(onBlack->Graphics(), nullptr);
    overlay.Go(onWhite->Graphics(), nullptr);
    CoveredPixels covered(CanvasArea{0, 0, 220, 200});
    // Called for its effect on `covered`, which starts empty and afterwards holds the pixels the
    // silhouette claims to hide.
    TIndicatorsOverLay::PartsShownOver(overlay.SilhouettePlaced(), covered);
    int opaque = 0;
    for (int32_t y = 0; y < 200; ++y)
      for (int32_t x = 0; x < 220; ++x) {
        if (!covered.Covers(CanvasArea{x, y, x + 1, y + 1})) continue;
        ++opaque;
        // A pixel that lets the ground through mixes with it: white at half strength is mid grey
        // on black but white on white. Equal colours on both grounds therefore mean opaque paint.
        ASSERT_EQ(Hex(PixelAt(onBlack, x, y)), Hex(PixelAt(onWhite, x, y))) << x << ", " << y;
      }
    // Claiming too little would pass the loop above, so more than half the box is required. A
    // circle fills about 0.785 of its square, which leaves room for the blended rim.
    EXPECT_GT(opaque, overlay.BoxWidth() * overlay.BoxHeight() / 2);
  }
}
