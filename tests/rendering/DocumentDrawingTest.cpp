// Drawing a document's layers and rebuilding its overlays after reading.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "Annotate.h"
#include "DocumentDrawing.h"
#include "DocumentEdits.h"
#include "MemoryHeadroom.h"
#include "RenderedForms.h"
#include "RenderingFixtures.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"

namespace {
const Color kGround = Color::FromHex(0x00A000);

// A pair compares by value and can be printed by the test framework, whereas comparing the
// pointers would ask whether both are the same object.
std::pair<int32_t, int32_t> XY(const std::shared_ptr<TPt>& p) { return {p->x, p->y}; }

// Gives each test a document with a default style, two extra styles and one visible layer, and two
// equal pictures to draw into. The document and its overlays live in the static members of
// Annotate, so tests share that state and TearDown has to clear it. Several tests call SetUp and
// TearDown themselves for each case, on top of the calls the framework makes; both therefore have
// to stand being run repeatedly, and SetUp has to replace everything it sets up.
class DocumentDrawingTest : public ::testing::Test {
protected:
  void SetUp() override {
    doc = std::make_shared<TAnnoted>();
    doc->DefauftIndicatorParameters = PlainStyle("default", 100, true);
    auto extra = PlainStyle("extra", 120, true);
    extra->TextFont->Name = "DejaVu Sans";
    extra->TextFont->Size = 16;
    extra->Margin = 4;
    doc->ExtraIndicatorParameters = {PlainStyle("first extra", 80, false), extra};
    doc->NbrExtraIndicatorParameters = 2;
    doc->Layer = {std::make_shared<TLayer>()};
    doc->Layer[0]->Visible = true;
    doc->NbrLayers = 1;
    doc->Saved = true;
    Annotate::Annoted = doc;
    Annotate::IndicatorsOverLay.clear();
    Annotate::NbrIndicatorsOverLay = 0;
    back = FilledPicture(400, 300, kGround);
    canvas = FilledPicture(400, 300, kGround);
    surfaces.BackG = back->Graphics();
    surfaces.CnvG = canvas->Graphics();
    surfaces.CanvasWidth = 400;
    surfaces.CanvasHeight = 300;
    // The callback holds this fixture's address, so TearDown must take it away before the fixture
    // is destroyed.
    DocumentEdits::OnDocumentChanged = [this] { ++pointsMoved; };
  }

  void TearDown() override {
    DocumentEdits::OnDocumentChanged = nullptr;
    Annotate::Annoted = nullptr;
    Annotate::IndicatorsOverLay.clear();
    Annotate::NbrIndicatorsOverLay = 0;
  }

  // An annotation with its overlay, listed in layer 0.
  TMessage& Add(const std::string& text, std::shared_ptr<TPt> pi, std::shared_ptr<TPt> pf, int32_t style = -1) {
    // The new annotation's number is the count before it is added, and one overlay is appended
    // with it, so message, overlay and layer entry agree on the index. This holds as long as
    // messages and overlays start out equally long. The returned reference stays good when the
    // list grows, because the list holds shared pointers and not the messages themselves.
    auto m = std::make_shared<TMessage>();
    m->Texte = text;
    m->Pi = std::move(pi);
    m->Pf = std::move(pf);
    m->IndexIndicatorsParameters = style;
    m->TextSize = 100;
    m->Exist = true;
    m->IndexIndicatorOverlay = doc->NbrMessages;
    doc->Layer[0]->IndexMessages.push_back(doc->NbrMessages);
    doc->Messages.push_back(m);
    doc->NbrMessages += 1;
    Annotate::IndicatorsOverLay.push_back(std::make_shared<TIndicatorsOverLay>());
    return *m;
  }

  // Enough annotations to be rendered and drawn on several threads: texts, styles, forms and
  // overrides of every kind, points on and off the canvas, some deleted, all in layer 0.
  void AddMany(int32_t count) {
    const char* const texts[] = {"Left knee", "Crack in the wall, to be checked before winter", "A",
                                 "The quick brown fox jumps over the lazy dog.\nSecond paragraph.",
                                 "Very-long-hyphenated-words-make-the-layout-break-hard", ""};
    for (int32_t i = 0; i < count; ++i) {
      // The remainder is taken before the addition or subtraction, so the first point runs from x
      // 20 to 437 and y 300 down to -29, which crosses the edges of a 400 by 300 canvas. For i =
      // 47 it is 20 + 141 = 161 and 300 - 329 = -29. The style index goes through -1, 0 and 1.
      TMessage& m = Add(texts[i % 6], NewPoint(20 + i * 3 % 420, 300 - i * 7 % 330), NewPoint(400 - i * 5 % 460, i * 11 % 320), i % 3 - 1);
      m.TextSize = 60 + 7 * (i % 20);
      m.Justif = i % 4;
      // The test for 5 comes first, so i = 17 gets form 2 while i = 85, divisible by both, gets
      // form 1.
      m.Form = i % 5 == 0 ? 1 : i % 17 == 0 ? 2 : 0;
      // A size of 0 leaves the style's font size in force; the others lie between 8 and 22.
      m.SizeCar = i % 3 == 0 ? 0 : 8 + i % 15;
      m.Bold = i % 2 == 0;
      m.VerticalOffSet = i % 7 - 3;
      // Deletes annotations 0, 11, 22 and so on, so drawing has to step over gaps, the very first
      // entry included.
      m.Exist = i % 11 != 0;
    }
  }

  static constexpr int32_t kPiled = 500;
  // Annotations piled on one another over the whole surface, their boxes of three colours, the
  // corners of each style that radius and a pixel more than the one before.
  void AddPile(int32_t cornerRadius, const std::function<int32_t(int32_t)>& form) {
    const Color grounds[] = {Color::FromHex(0xFFFFFF), Color::FromHex(0xFFE080), Color::FromHex(0x80C0FF)};
    TIndicatorsParameters* const styles[] = {doc->DefauftIndicatorParameters.get(), doc->ExtraIndicatorParameters[0].get(),
                                             doc->ExtraIndicatorParameters[1].get()};
    for (size_t k = 0; k < 3; ++k) {
      styles[k]->CornerRadius = cornerRadius + static_cast<int32_t>(k);
      styles[k]->TextBackgroundColor = grounds[k];
    }
    for (int32_t i = 0; i < kPiled; ++i) {
      // Both points stay within the 400 by 300 surface: the first between 10 and 389 across and 10
      // and 289 down, the second below 400 and 300. Drawing thus has no point to move. The steps
      // share no factor with the ranges, which spreads the boxes instead of repeating a few
      // places.
      TMessage& m = Add(i % 2 ? "Crack in the wall, to be checked" : "A", NewPoint(10 + i * 37 % 380, 10 + i * 23 % 280),
                        NewPoint(i * 53 % 400, i * 19 % 300), i % 3 - 1);
      m.Form = form(i);
      m.TextSize = 50 + 10 * (i % 8);
    }
  }

  // Both surfaces start out filled with the ground colour, so comparing them with a fresh picture
  // of that colour tells whether a single pixel was touched.
  bool NothingDrawn() const {
    const auto untouched = FilledPicture(400, 300, kGround);
    return SamePixels(back, untouched) && SamePixels(canvas, untouched);
  }

  std::shared_ptr<TAnnoted> doc;
  std::shared_ptr<Picture> back;
  std::shared_ptr<Picture> canvas;
  OverlaySurfaces surfaces;
  // Counts calls of OnDocumentChanged. SetUp does not reset it, so a test that sets up again for
  // each case has to set it to 0 itself.
  int pointsMoved = 0;
};
}  // namespace

TEST_F(DocumentDrawingTest, HiddenLayerDrawsAndChangesNothing) {
  // Both ends lie off the canvas on purpose: had the layer been worked on, they would have been
  // moved to 0 and 400 and the document marked as changed.
  TMessage& m = Add("hidden", NewPoint(-5, 20), NewPoint(500, 20));
  doc->Layer[0]->Visible = false;
  DocumentDrawing::DrawLayer(*doc->Layer[0], surfaces);
  EXPECT_TRUE(NothingDrawn());
  EXPECT_EQ(XY(m.Pi), std::make_pair(-5, 20));
  EXPECT_FALSE(Annotate::IndicatorsOverLay[0]->Exist);
  EXPECT_TRUE(doc->Saved);
  EXPECT_EQ(pointsMoved, 0);
}

TEST_F(DocumentDrawingTest, DeletedAnnotationIsNeitherMovedNorDrawn) {
  TMessage& m = Add("deleted", NewPoint(-5, 20), NewPoint(500, 20));
  m.Exist = false;
  // Set beforehand so that the false expected below can come from nothing but the drawing.
  Annotate::IndicatorsOverLay[0]->Exist = true;
  DocumentDrawing::DrawLayer(*doc->Layer[0], surfaces);
  EXPECT_TRUE(NothingDrawn());
  EXPECT_FALSE(Annotate::IndicatorsOverLay[0]->Exist);
  EXPECT_EQ(XY(m.Pi), std::make_pair(-5, 20));
  EXPECT_TRUE(doc->Saved);
}

TEST_F(DocumentDrawingTest, KeepsEndPointsOnTheCanvasInTheStoredAnnotation) {
  struct Case {
    std::pair<int32_t, int32_t> Pi, Pf, ExpectedPi, ExpectedPf;
    bool Moved;
  };
  // The limits are 0 to 400 and 0 to 300 with both ends included, so (400, 300) stays where it is
  // and (401, 301) is brought back to it. The last case moves both points, one coordinate low and
  // one high each.
  const Case cases[] = {
      {{-5, 20}, {100, 100}, {0, 20}, {100, 100}, true},
      {{100, 100}, {400, 300}, {100, 100}, {400, 300}, false},
      {{100, 100}, {401, 301}, {100, 100}, {400, 300}, true},
      {{-10, 350}, {500, -3}, {0, 300}, {400, 0}, true},
  };
  for (const Case& c : cases) {
    SetUp();
    TMessage& m = Add("point", NewPoint(c.Pi.first, c.Pi.second), NewPoint(c.Pf.first, c.Pf.second));
    DocumentDrawing::DrawLayer(*doc->Layer[0], surfaces);
    EXPECT_EQ(XY(m.Pi), c.ExpectedPi);
    EXPECT_EQ(XY(m.Pf), c.ExpectedPf);
    // One notice for an annotation, also when both of its points moved, as in the last case.
    EXPECT_EQ(pointsMoved, c.Moved ? 1 : 0);
    // Drawing marks the document as unsaved when it changed a stored point, and leaves the mark
    // alone otherwise.
    EXPECT_EQ(doc->Saved, !c.Moved);
    const TIndicatorsOverLay& overlay = *Annotate::IndicatorsOverLay[0];
    EXPECT_EQ(XY(overlay.Pi), c.ExpectedPi);
    EXPECT_NE(overlay.Pi, m.Pi);  // a copy, not the annotation's own point
    EXPECT_TRUE(SamePixels(back, canvas));
    EXPECT_FALSE(NothingDrawn());
    TearDown();
    pointsMoved = 0;
  }
}

TEST_F(DocumentDrawingTest, ComposesTheLookWithoutTouchingTheStyle) {
  TMessage& m = Add("own text", NewPoint(200, 150), NewPoint(300, 200), 1);
  m.TextSize = 150;
  m.Justif = 2;
  m.Bold = true;
  m.Italic = true;
  m.Underline = true;
  m.ColorCar = Color::FromHex(0x0000FF);
  m.SizeCar = 30;
  m.Form = 1;
  m.VerticalOffSet = 5;
  const TIndicatorsParameters& style = *doc->ExtraIndicatorParameters[1];
  DocumentDrawing::DrawLayer(*doc->Layer[0], surfaces);

  // The layer keeps the look composed for its last drawn annotation, which here is the one
  // annotation there is, so the result can be read from it.
  const TIndicatorsParameters& look = *doc->Layer[0]->StyleAnnotation;
  EXPECT_EQ(look.Texte, "own text");
  EXPECT_EQ(look.TailleTexte, 150);
  EXPECT_EQ(look.Justify, 2);
  EXPECT_TRUE(look.TextFont->Bold && look.TextFont->Italic && look.TextFont->UnderLine);
  EXPECT_EQ(look.TextColorOn, Color::FromHex(0x0000FF));
  EXPECT_EQ(look.TextFont->Size, 30);
  EXPECT_EQ(look.form, 1);
  EXPECT_EQ(look.VerticalOffset, 5);
  // The annotation sets neither font name nor margin, so these two have to come through from the
  // style at index 1.
  EXPECT_EQ(look.TextFont->Name, "DejaVu Sans");
  EXPECT_EQ(look.Margin, 4);

  EXPECT_EQ(style.Texte, "extra");
  EXPECT_EQ(style.TailleTexte, 120);
  EXPECT_EQ(style.TextFont->Size, 16);
  EXPECT_FALSE(style.TextFont->Bold);
  EXPECT_EQ(style.form, 0);
  // The font is held by pointer. Copying the style without copying its font would let the
  // annotation's bold and size 30 leak into the style and so into its other users.
  EXPECT_NE(look.TextFont, style.TextFont);
}

TEST_F(DocumentDrawingTest, FontSizeZeroKeepsTheStylesSize) {
  Add("old file", NewPoint(200, 150), NewPoint(300, 200), 1).SizeCar = 0;
  DocumentDrawing::DrawLayer(*doc->Layer[0], surfaces);
  EXPECT_EQ(doc->Layer[0]->StyleAnnotation->TextFont->Size, 16);
}

TEST_F(DocumentDrawingTest, StyleAnnotationKeepsTheLastAnnotationDrawn) {
  Add("drawn", NewPoint(100, 100), NewPoint(150, 150));
  // The deleted annotation comes last and uses another style, so a look composed before asking
  // whether it exists would replace "drawn" below.
  Add("deleted", NewPoint(200, 100), NewPoint(250, 150), 0).Exist = false;
  DocumentDrawing::DrawLayer(*doc->Layer[0], surfaces);
  EXPECT_EQ(doc->Layer[0]->StyleAnnotation->Texte, "drawn");
  EXPECT_TRUE(Annotate::IndicatorsOverLay[0]->Exist);
  EXPECT_FALSE(Annotate::IndicatorsOverLay[1]->Exist);
}

TEST_F(DocumentDrawingTest, LoadParametersGivesEveryAnnotationAnOverlayAtItsIndex) {
  Add("first", NewPoint(100, 100), NewPoint(150, 150));
  TMessage& far = Add("outside", NewPoint(-50, 100), NewPoint(150, 150));
  TMessage& deleted = Add("deleted", NewPoint(200, 200), NewPoint(250, 250));
  deleted.Exist = false;
  // Overlay indices need not follow the order of the messages. With 0, 5 and 2 in use the array
  // has to reach index 5, which makes six entries, and 1, 3 and 4 stay null.
  far.IndexIndicatorOverlay = 5;
  deleted.IndexIndicatorOverlay = 2;
  doc->Layer[0]->Visible = false;  // layers do not matter here
  Annotate::IndicatorsOverLay.clear();

  DocumentDrawing::LoadParameters(*doc, surfaces);

  const auto& overlays = Annotate::IndicatorsOverLay;
  ASSERT_EQ(overlays.size(), 6u);
  EXPECT_EQ(Annotate::NbrIndicatorsOverLay, 6);
  EXPECT_TRUE(overlays[0] && overlays[0]->Exist);
  EXPECT_FALSE(overlays[1] || overlays[3] || overlays[4]);
  EXPECT_FALSE(overlays[2]->Exist);
  EXPECT_EQ(XY(overlays[2]->Pi), std::make_pair(200, 200));
  // Loading copies the points as stored, off the canvas or not. Bringing them onto the canvas
  // belongs to DrawLayer, so opening a document does not mark it as changed.
  EXPECT_EQ(XY(overlays[5]->Pi), std::make_pair(-50, 100));
  EXPECT_EQ(XY(far.Pi), std::make_pair(-50, 100));  // not brought onto the canvas here
  EXPECT_TRUE(doc->Saved);
  EXPECT_EQ(pointsMoved, 0);
  EXPECT_FALSE(NothingDrawn());
  EXPECT_TRUE(SamePixels(back, canvas));
}

TEST_F(DocumentDrawingTest, LoadParametersKeepsALongerOverlayArray) {
  Add("only", NewPoint(100, 100), NewPoint(150, 150));
  const auto earlier = std::make_shared<TIndicatorsOverLay>();
  // The document needs index 0 alone, yet the array holds three. Loading fills the entry it needs
  // and neither shortens the array nor replaces the overlay at index 2.
  Annotate::IndicatorsOverLay = {nullptr, nullptr, earlier};
  Annotate::NbrIndicatorsOverLay = 3;
  DocumentDrawing::LoadParameters(*doc, surfaces);
  EXPECT_EQ(Annotate::IndicatorsOverLay.size(), 3u);
  EXPECT_EQ(Annotate::NbrIndicatorsOverLay, 3);
  EXPECT_EQ(Annotate::IndicatorsOverLay[2], earlier);
  EXPECT_TRUE(Annotate::IndicatorsOverLay[0]->Exist);
}

TEST_F(DocumentDrawingTest, LoadParametersBeforeTheCanvasIsClearedMakesTheOverlaysOnly) {
  Add("no surfaces yet", NewPoint(100, 100), NewPoint(150, 150));
  Annotate::IndicatorsOverLay.clear();
  // Empty surfaces carry no graphics, so the overlays are made and set up while drawing is left
  // out.
  DocumentDrawing::LoadParameters(*doc, OverlaySurfaces{});
  ASSERT_EQ(Annotate::IndicatorsOverLay.size(), 1u);
  EXPECT_TRUE(Annotate::IndicatorsOverLay[0]->Exist);
}

TEST_F(DocumentDrawingTest, OverlaysMadeForAnOpenAreThoseMadeOneByOne) {
  AddMany(150);
  const auto made = DocumentDrawing::MakeOverlays(*doc);
  ASSERT_EQ(made.size(), 150u);
  for (int32_t i = 0; i < 150; ++i) {
    SCOPED_TRACE(i);
    const TMessage& m = *doc->Messages[static_cast<size_t>(i)];
    TIndicatorsOverLay alone;
    // The reference result: each overlay composed and set up by itself on this thread, to be
    // compared with the one MakeOverlays made at the same index.
    DocumentDrawing::SetUpOverlay(alone, DocumentDrawing::ComposeLook(*doc, m), m);
    TIndicatorsOverLay& ahead = *made[static_cast<size_t>(i)];
    EXPECT_EQ(ahead.Exist, m.Exist);
    EXPECT_EQ(ahead.RenderedBytes(), alone.RenderedBytes());
    EXPECT_TRUE(ahead.Bounds()->IsEgalTo(alone.Bounds()));
    // Those of deleted annotations are laid out and rendered when they are drawn.
    if (!m.Exist) {
      EXPECT_FALSE(ahead.BoxPicture());
    }
    // Has to follow the checks above, because from here on the overlays of deleted annotations are
    // rendered too and the difference in state is gone.
    ahead.ReadyToDraw();
    alone.ReadyToDraw();
    // Either both have a box picture or neither has; this is settled before the pixels are
    // compared, which needs two pictures.
    ASSERT_EQ(!ahead.BoxPicture(), !alone.BoxPicture());
    if (alone.BoxPicture()) {
      EXPECT_TRUE(SamePixels(ahead.BoxPicture(), alone.BoxPicture()));
    }
  }
}

TEST_F(DocumentDrawingTest, LayersDrawnInBandsOnSeveralThreadsLeaveWhatDrawingInTurnLeaves) {
  AddMany(200);
  // Three layers, one hidden, one listing annotations of another again.
  doc->Layer.push_back(std::make_shared<TLayer>());
  doc->Layer.push_back(std::make_shared<TLayer>());
  doc->Layer[1]->Visible = false;
  doc->Layer[2]->Visible = true;
  std::vector<int32_t>& first = doc->Layer[0]->IndexMessages;
  // Both ranges have to be copied out before the first list is cut to 100 entries. Layer 0 then
  // lists 0 to 99, the hidden layer 100 to 149, and the last one 150 to 199 followed by 3.
  doc->Layer[1]->IndexMessages.assign(first.begin() + 100, first.begin() + 150);
  doc->Layer[2]->IndexMessages.assign(first.begin() + 150, first.end());
  // Annotation 3 is thus drawn twice, the second time on top of everything. Bands have to keep
  // that order, and the last layer's StyleAnnotation ends up with its text.
  doc->Layer[2]->IndexMessages.push_back(3);
  first.resize(100);
  doc->NbrLayers = 3;
  // A ground that is not one colour, so that every blended edge shows.
  const auto ground = [] {
    auto picture = FilledPicture(400, 300, kGround);
    Graphics& g = *picture->Graphics();
    // Stripes 8 pixels wide, one every 16, whose colour changes along the surface.
    for (int32_t x = 0; x < 400; x += 16) {
      g.ForeColor = RGB(x % 256, 255 - x % 256, 90);
      g.FillRect(x, 0, 8, 300);
    }
    return picture;
  };
  for (const bool canvasToo : {true, false}) {
    SCOPED_TRACE(canvasToo ? "backdrop and canvas" : "backdrop alone");
    const auto inTurn = std::pair{ground(), ground()};
    OverlaySurfaces s{inTurn.first->Graphics(), canvasToo ? inTurn.second->Graphics() : nullptr, 400, 300};
    for (const auto& layer : doc->Layer) DocumentDrawing::DrawLayer(*layer, s);
    const auto inBands = std::pair{ground(), ground()};
    s.BackG = inBands.first->Graphics();
    s.CnvG = canvasToo ? inBands.second->Graphics() : nullptr;
    DocumentDrawing::DrawLayers(s);
    EXPECT_TRUE(SamePixels(inBands.first, inTurn.first));
    EXPECT_TRUE(SamePixels(inBands.second, inTurn.second));
    // Guards against a pass in which both ways of drawing left the ground bare and so agreed.
    EXPECT_FALSE(SamePixels(inBands.first, ground()));
    EXPECT_EQ(doc->Layer[2]->StyleAnnotation->Texte, doc->Messages[3]->Texte);
  }
}

// Enough annotations that their silhouettes are placed, and the bands asked which parts show,
// on several threads, as on a full canvas: what each thread finds leaves what drawing every
// annotation in turn leaves.
TEST_F(DocumentDrawingTest, ManyAnnotationsAskedOnSeveralThreadsLeaveWhatDrawingInTurnLeaves) {
  AddMany(4200);
  const auto inTurn = FilledPicture(400, 300, kGround);
  OverlaySurfaces s{inTurn->Graphics(), nullptr, 400, 300};
  DocumentDrawing::DrawLayer(*doc->Layer[0], s);
  const auto atOnce = FilledPicture(400, 300, kGround);
  s.BackG = atOnce->Graphics();
  DocumentDrawing::DrawLayers(s);
  EXPECT_TRUE(SamePixels(atOnce, inTurn));
  EXPECT_FALSE(SamePixels(atOnce, FilledPicture(400, 300, kGround)));
}

// Annotations whose arrows cross many bands, whose heads and boxes lie astride band edges or
// reach beyond the surface: each part drawn in the bands it crosses leaves what drawing every
// annotation whole, one after another, leaves.
TEST_F(DocumentDrawingTest, PartsDrawnInTheBandsTheyCrossLeaveWhatDrawingInTurnLeaves) {
  struct Case {
    const char* name;
    int32_t width;
    int32_t height;
    std::function<std::pair<TPt, TPt>(int32_t)> ends;
  };
  const auto pt = [](int32_t x, int32_t y) { TPt p; p.Set(x, y); return p; };
  // In the second case the first points lie within 3 pixels of 128, 256, 384 or 512, and the
  // second points at 126, 255, 384, 513 or 642, so parts fall just before, on and just after
  // multiples of 128. In the third case the second points lie 40 above or 50 below a surface 600
  // high.
  const std::vector<Case> cases = {
      {"arrows across every band", 300, 1000, [&](int32_t i) { return std::pair{pt(20 + i * 13 % 260, 40 + i * 7 % 100), pt(i * 29 % 300, 880 + i * 3 % 120)}; }},
      {"heads and boxes astride band edges", 500, 700,
       [&](int32_t i) { return std::pair{pt(30 + i * 17 % 440, 128 * (1 + i % 4) + i % 7 - 3), pt(i * 37 % 500, 128 * (1 + i % 5) + i % 5 - 2)}; }},
      {"ends beyond the surface", 400, 600, [&](int32_t i) { return std::pair{pt(i * 23 % 400, i * 31 % 600), pt(i * 41 % 520 - 60, i % 2 ? -40 : 650)}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (int32_t i = 0; i < 120; ++i) {
      const auto [pi, pf] = c.ends(i);
      TMessage& m = Add(i % 3 ? "Crack in the wall, to be checked" : "A", NewPoint(pi.x, pi.y), NewPoint(pf.x, pf.y), i % 3 - 1);
      m.Form = i % 4 == 0 ? 1 : 0;
      m.TextSize = 60 + 9 * (i % 10);
    }
    surfaces.CanvasWidth = c.width;
    surfaces.CanvasHeight = c.height;
    // Without this the ends beyond the surface would be moved to its edge, and the third case
    // would no longer have arrows that leave it.
    surfaces.MovePointsOntoCanvas = false;
    for (const bool canvasToo : {true, false}) {
      SCOPED_TRACE(canvasToo ? "backdrop and canvas" : "backdrop alone");
      const auto fresh = [&c] { return FilledPicture(c.width, c.height, kGround); };
      const auto inTurn = std::pair{fresh(), fresh()};
      // The copy takes over the size and the setting for moving points; the graphics are replaced,
      // as the fixture's own pictures are 400 by 300 whatever the case asks for.
      OverlaySurfaces s = surfaces;
      s.BackG = inTurn.first->Graphics();
      s.CnvG = canvasToo ? inTurn.second->Graphics() : nullptr;
      for (const auto& layer : doc->Layer) DocumentDrawing::DrawLayer(*layer, s);
      const auto inBands = std::pair{fresh(), fresh()};
      s.BackG = inBands.first->Graphics();
      s.CnvG = canvasToo ? inBands.second->Graphics() : nullptr;
      DocumentDrawing::DrawLayers(s);
      EXPECT_TRUE(SamePixels(inBands.first, inTurn.first));
      EXPECT_TRUE(SamePixels(inBands.second, inTurn.second));
      EXPECT_FALSE(SamePixels(inBands.first, fresh()));
    }
    TearDown();
  }
}

// Annotations piled on one another, opened and drawn in bands: the boxes that those drawn after
// them cover whole are never rendered, and the surfaces show what drawing every annotation in
// turn shows, corners as round as the box allows, circles, and arrows under boxes included.
TEST_F(DocumentDrawingTest, PartsCoveredWholeByThoseDrawnAfterAreLeftOutWithoutChangingAPixel) {
  const struct {
    const char* name;
    int32_t cornerRadius;
    std::function<int32_t(int32_t)> form;
  } cases[] = {
      {"square corners", 0, [](int32_t) { return 0; }},
      {"corners as round as the box allows", 400, [](int32_t) { return 0; }},
      {"some round corners, some circles", 14, [](int32_t i) { return i % 3 == 0 ? 1 : 0; }},
      {"circles", 0, [](int32_t) { return 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    AddPile(c.cornerRadius, c.form);
    // Made as an open makes them: laid out, and those its first drawing shows rendered.
    Annotate::IndicatorsOverLay = DocumentDrawing::MakeOverlays(*doc);
    DocumentDrawing::RenderFirstShown(*doc, Annotate::IndicatorsOverLay, 400, 300);
    const auto fresh = [] { return FilledPicture(400, 300, kGround); };
    const auto inBands = std::pair{fresh(), fresh()};
    OverlaySurfaces s = surfaces;
    s.BackG = inBands.first->Graphics();
    s.CnvG = inBands.second->Graphics();
    DocumentDrawing::DrawLayers(s);
    // Counted between the two drawings: drawing in turn does not leave out covered boxes, so
    // afterwards the pictures missing now would be there. More than 125 of the 500 must be
    // missing, which shows that covered parts were really left out.
    const auto neverRendered = std::count_if(Annotate::IndicatorsOverLay.begin(), Annotate::IndicatorsOverLay.end(),
                                             [](const auto& overlay) { return !overlay->BoxPicture(); });
    EXPECT_GT(neverRendered, kPiled / 4);
    const auto inTurn = std::pair{fresh(), fresh()};
    s.BackG = inTurn.first->Graphics();
    s.CnvG = inTurn.second->Graphics();
    for (const auto& layer : doc->Layer) DocumentDrawing::DrawLayer(*layer, s);
    EXPECT_TRUE(SamePixels(inBands.first, inTurn.first));
    EXPECT_TRUE(SamePixels(inBands.second, inTurn.second));
    TearDown();
  }
}

// A part of a pile drawn again alone, its surface limited to it over a fresh ground, shows what
// the whole drawing shows there, parts covered there left out.
TEST_F(DocumentDrawingTest, AnAreaDrawnAgainAloneShowsWhatTheWholeDrawingShows) {
  AddPile(14, [](int32_t i) { return i % 4 == 0 ? 1 : 0; });
  const auto whole = FilledPicture(400, 300, kGround);
  DocumentDrawing::DrawLayers(OverlaySurfaces{whole->Graphics(), nullptr, 400, 300});
  // A corner of 128 by 128, a single pixel, the right half at full height and a strip along the
  // bottom, so that areas both match and cut across what the whole drawing was divided into.
  const CanvasArea areas[] = {{0, 0, 128, 128}, {130, 140, 131, 141}, {200, 0, 400, 300}, {0, 250, 400, 300}};
  for (const CanvasArea& area : areas) {
    SCOPED_TRACE(std::to_string(area.Left) + ", " + std::to_string(area.Top));
    const auto part = std::make_shared<Picture>(400, 300);
    // Starting from the finished drawing means that the final comparison also catches anything
    // drawn outside the area.
    part->Graphics()->DrawPicture(whole, 0, 0);
    const std::shared_ptr<Graphics> g = part->Graphics();
    const Graphics::Clip clip = g->ClipTo(static_cast<int32_t>(area.Left), static_cast<int32_t>(area.Top),
                                          static_cast<int32_t>(area.Right - area.Left), static_cast<int32_t>(area.Bottom - area.Top));
    g->ForeColor = kGround;
    // Wipes the area back to the ground first; drawing over the old pixels would blend soft edges
    // twice and make them darker or lighter than in the whole drawing.
    g->FillRect(clip.X, clip.Y, clip.Width, clip.Height);
    DocumentDrawing::DrawLayersCrossing(*doc, OverlaySurfaces{g, nullptr, 400, 300},
                                        CanvasArea{clip.X, clip.Y, int64_t{clip.X} + clip.Width, int64_t{clip.Y} + clip.Height});
    g->Unclip();
    EXPECT_TRUE(SamePixels(part, whole));
  }
}

// Boxes let go (the budget of rendered forms was needed elsewhere) are rendered again as they
// are drawn; short of memory, that asks first for room, as rendering ahead does, and the drawing
// ends with the not-enough-memory error instead of entering the text engine with no room left.
TEST_F(DocumentDrawingTest, ABoxRenderedAgainAsItIsDrawnAsksFirstForRoom) {
  // Sixty times 18 characters, 1080 in all, set at size 20 in a wide box, so that each of the four
  // boxes needs a large picture.
  std::string text;
  for (int i = 0; i < 60; ++i) text += "Crack in the wall ";
  for (int32_t i = 0; i < 4; ++i) {
    TMessage& m = Add(text, NewPoint(100 + 60 * i, 150), NewPoint(20, 20));
    m.TextSize = 480;
    m.SizeCar = 20;
  }
  DocumentDrawing::DrawLayers(surfaces);
  const int marker = 0;
  // The marker's address serves merely as a key. An entry as large as the whole budget pushes out
  // the boxes kept by the first drawing, and forgetting it then leaves nothing kept, so the next
  // drawing has to render them again.
  RenderedForms::Keep(&marker, RenderedForms::kBudgetBytes, [] {});
  RenderedForms::Forget(&marker);
  ASSERT_EQ(RenderedForms::KeptBytes(), 0);

  // Room for the boxes' pixels, not for the margin the text engine needs beside them.
  CapPictureMemoryForTesting(int64_t{12} << 20);
  EXPECT_THROW(DocumentDrawing::DrawLayers(surfaces), OutOfMemoryException);
  // The cap outlives this test, so it has to be lifted for those that follow. EXPECT_THROW does
  // not end the test when it fails, so this line is reached then too.
  CapPictureMemoryForTesting(std::numeric_limits<int64_t>::max());
}
