// The main window's canvas surfaces and full redraw.

#include <gtest/gtest.h>

#include "Annotate.h"
#include "App.h"
#include "Graphics.h"
#include "MainWindowFixture.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"

namespace {
// Distinct colours, so one pixel read tells the bare picture from an annotation's box.
const Color kPictureColour = Color::FromHex(0x3060A0);
const Color kBoxColour = Color::FromHex(0xFFFF80);

// A document whose 300 x 200 picture holds one annotation, its box centred at `pi`.
std::shared_ptr<TAnnoted> OneAnnotation(std::shared_ptr<TPt> pi) {
  auto doc = std::make_shared<TAnnoted>();
  auto font = std::make_shared<TFont>();
  font->Init();
  doc->DefauftIndicatorParameters = std::make_shared<TIndicatorsParameters>();
  doc->DefauftIndicatorParameters->Init(nullptr, font);
  doc->DefauftIndicatorParameters->TextBackgroundColor = kBoxColour;
  doc->APicture = std::make_shared<Picture>(300, 200);
  Graphics& g = *doc->APicture->Graphics();
  g.ForeColor = kPictureColour;
  g.FillRect(0, 0, 300, 200);
  auto m = std::make_shared<TMessage>();
  m->Texte = "Note";
  m->Pi = std::move(pi);
  m->Pf = NewPoint(250, 150);
  // A negative index selects the default style, so the box takes the background colour set on the
  // default parameters above.
  m->IndexIndicatorsParameters = -1;
  m->TextSize = 80;
  m->Exist = true;
  doc->Messages = {m};
  doc->NbrMessages = 1;
  doc->Layer = {TAnnoted::FirstLayer()};
  // Layers refer to messages by position: 0 is the single entry of Messages.
  doc->Layer[0]->IndexMessages = {0};
  doc->NbrLayers = 1;
  return doc;
}

class MWDrawing : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Same size as the picture from OneAnnotation, so the pixels the tests read have the same
    // coordinates on both.
    window.Cnvs.SetWidth(300);
    window.Cnvs.SetHeight(200);
    window.Cnvs.SetBackdrop(nullptr);
    window.PictureLoaded = true;
    // One overlay for the document's one message.
    Annotate::IndicatorsOverLay = {std::make_shared<TIndicatorsOverLay>()};
  }
};
}  // namespace

TEST_F(MWDrawing, RedrawShowsPictureAndAnnotationsOnCanvasAndBackdrop) {
  Annotate::Annoted = OneAnnotation(NewPoint(100, 80));
  window.CLS();
  window.Cnvs.Refresh();  // the canvas's paint runs the full redraw
  const QImage& backdrop = window.Cnvs.Backdrop()->Surface().Image();
  const QImage& canvas = window.Cnvs.Backing().Image();
  for (const QImage* surface : {&backdrop, &canvas}) {
    // The lower left corner, clear of the box around (100, 80) and of the arrow to (250, 150).
    EXPECT_EQ(PixelOf(*surface, 10, 190), kPictureColour);
    EXPECT_EQ(PixelOf(*surface, 100, 80 - 5), kBoxColour);
  }
  // Both points already lie on the canvas, so the redraw has nothing to move and the document
  // stays unchanged.
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
}

TEST_F(MWDrawing, RedrawBringsAnOutlyingPointOntoTheCanvas) {
  Annotate::Annoted = OneAnnotation(NewPoint(-40, 80));
  // Set beforehand, so that finding it false later shows the redraw cleared it.
  Annotate::Annoted->Saved = true;
  window.CLS();
  window.RefreshDrawing();
  // x goes from -40 to the canvas edge at 0. The redraw alters the stored point itself, which is
  // why the document then counts as changed.
  EXPECT_EQ(Annotate::Annoted->Messages[0]->Pi->x, 0);
  EXPECT_FALSE(Annotate::Annoted->Saved);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  EXPECT_TRUE(window.BBSave.Enabled());
}

TEST_F(MWDrawing, NothingIsRedrawnWithoutAPicture) {
  Annotate::Annoted = OneAnnotation(NewPoint(100, 80));
  // Must precede CLS(), which fills the backdrop with this colour.
  window.BgkColor = Color::FromHex(0x123456);
  window.CLS();
  window.PictureLoaded = false;
  window.RefreshDrawing();
  // The box is centred here, so a redraw would have replaced the background colour.
  EXPECT_EQ(PixelOf(window.Cnvs.Backdrop()->Surface().Image(), 100, 80), Color::FromHex(0x123456));
}
