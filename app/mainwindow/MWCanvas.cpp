// The main window's drawing surfaces, its background (a colour or the transparency pattern)
// with the toolbar swatch that chooses it, and the redraw of the document into the surfaces.

#include "MW.h"

#include "Annotate.h"
#include "App.h"
#include "DocumentDrawing.h"
#include "Graphics.h"
#include "InterfacePictures.h"
#include "MouseEvents.h"
#include "Picture.h"
#include "RenderedForms.h"
#include "RuntimeException.h"
#include "SystemFunctions.h"
#include "TAnnoted.h"

namespace {
constexpr int32_t kSwatchSize = 35;
const Color kSwatchFrame = Color::FromHex(0x7F7F7F);

// Covers the top-left w x h of the surface with the transparency pattern, repeated as often as
// it takes; false when the pattern's file is missing.
bool TilePattern(Graphics& g, int32_t w, int32_t h) {
  const std::shared_ptr<Picture> pattern = Transparent();
  if (!pattern || pattern->Width() < 1 || pattern->Height() < 1) return false;
  for (int64_t y = 0; y < h; y += pattern->Height())
    for (int64_t x = 0; x < w; x += pattern->Width())
      g.DrawPicture(pattern, static_cast<int32_t>(x), static_cast<int32_t>(y));
  return true;
}

// The background over the top-left w x h of the surface; without the pattern's file, the
// colour stands in for it so that nothing stale stays on the surface.
void FillBackground(Graphics& g, int32_t w, int32_t h, bool pattern, Color colour) {
  if (pattern && TilePattern(g, w, h)) return;
  g.ForeColor = colour;
  g.FillRect(0, 0, w, h);
}
}  // namespace

void MW::GiveCanvasABackdrop() {
  if (!Cnvs.Backdrop()) Cnvs.SetBackdrop(std::make_shared<Picture>(Cnvs.Width(), Cnvs.Height(), Cnvs.PixelRatio()));
}

void MW::CLS() {
  markerShown_.reset();
  GiveCanvasABackdrop();
  BackG = Cnvs.Backdrop()->Graphics();
  CnvG = Cnvs.Graphics();
  CLS(BackG);
  CLS(CnvG);
}

void MW::CLS(const std::shared_ptr<Graphics>& g) {
  FillBackground(Deref(g), Cnvs.Width(), Cnvs.Height(), BgkTransparentOn, BgkColor);
}

void MW::SetBGKColor() {
  auto swatch = std::make_shared<Picture>(kSwatchSize, kSwatchSize);
  Graphics& g = *swatch->Graphics();
  FillBackground(g, kSwatchSize, kSwatchSize, BgkTransparentOn, BgkColor);
  g.PenWidth = 1;
  g.PenHeight = 1;
  g.ForeColor = kSwatchFrame;
  g.DrawRect(0, 0, kSwatchSize, kSwatchSize);
  CBgk.SetBackdrop(swatch);
  // Clears what was drawn on the swatch itself, so the new backdrop shows whole.
  CBgk.Refresh();
}

// A click chooses a colour in the picker, whose Cancel changes nothing; a contextual click
// chooses the transparency pattern.
bool MW::CBgk_MouseDown(int32_t, int32_t) {
  if (IsContextualClick()) {
    BgkTransparentOn = true;
  } else {
    Color chosen = BgkColor;
    if (!SelectColor(chosen, "")) return false;
    BgkColor = chosen;
    BgkTransparentOn = false;
  }
  SetBGKColor();
  CLS();
  if (Annotate::Annoted && Annotate::Annoted->APicture) BackG->DrawPicture(ShownPicture(), 0, 0);
  // The canvas repaints once the picker has gone, as any uncovered canvas does.
  Cnvs.Refresh();
  return false;
}

void MW::RefreshDrawing() {
  if (!PictureLoaded) return;
  GiveCanvasABackdrop();
  markerShown_.reset();
  DrawPictureAndLayers(Surfaces(), std::nullopt);
}

bool MW::CanvasShowsTheCopy() const {
  // Only the canvas is cleared before a redraw, never its copy: under a picture that lets the
  // background through, the copy keeps what was drawn there before, and the two differ.
  const TAnnoted* doc = Annotate::Annoted.get();
  return doc && doc->APicture && !doc->APicture->Mask(false);
}

void MW::DrawPictureAndLayers(OverlaySurfaces surfaces, const std::optional<CanvasArea>& area) {
  const TAnnoted* doc = Annotate::Annoted.get();
  // What both surfaces show is drawn once, into the copy, and the canvas takes its pixels.
  const bool copy = CanvasShowsTheCopy();
  if (copy) surfaces.CnvG = nullptr;
  else CLS(CnvG);
  if (doc && doc->APicture) {
    const std::shared_ptr<Picture> shown = ShownPicture();
    Deref(BackG).DrawPicture(shown, 0, 0);
    if (!copy) CnvG->DrawPicture(shown, 0, 0);
  }
  if (area && doc) DocumentDrawing::DrawLayersCrossing(*doc, surfaces, *area);
  if (!area) DrawLayers(surfaces);
  if (!copy) return;
  const CanvasArea all{0, 0, Cnvs.Width(), Cnvs.Height()};
  const CanvasArea part = area ? area->Within(Cnvs.Width(), Cnvs.Height()) : all;
  const auto x = static_cast<int32_t>(part.Left), y = static_cast<int32_t>(part.Top);
  const auto w = static_cast<int32_t>(part.Right - part.Left), h = static_cast<int32_t>(part.Bottom - part.Top);
  Deref(CnvG).DrawPicture(Cnvs.Backdrop(), x, y, w, h, x, y, w, h);
}

void MW::RedrawAreas(std::initializer_list<CanvasArea> areas) {
  if (!PictureLoaded || !BackG || !CnvG) return;
  const OverlaySurfaces surfaces = Surfaces();
  for (const CanvasArea& area : areas) {
    const CanvasArea part = area.Within(Cnvs.Width(), Cnvs.Height());
    if (part.Empty()) continue;
    // Within the canvas, so the sides fit in 32 bits.
    const auto x = static_cast<int32_t>(part.Left), y = static_cast<int32_t>(part.Top);
    const auto w = static_cast<int32_t>(part.Right - part.Left), h = static_cast<int32_t>(part.Bottom - part.Top);
    // The surfaces draw again whole tiles of their grid: every annotation that crosses them.
    const Graphics::Clip clip = BackG->ClipTo(x, y, w, h);
    CnvG->ClipTo(clip.X, clip.Y, clip.Width, clip.Height);
    // The surfaces are unclipped however the drawing ends.
    struct ClipEnd {
      Graphics& back;
      Graphics& canvas;
      ~ClipEnd() {
        back.Unclip();
        canvas.Unclip();
      }
    } clipEnd{*BackG, *CnvG};
    DrawPictureAndLayers(surfaces, CanvasArea{clip.X, clip.Y, int64_t{clip.X} + clip.Width, int64_t{clip.Y} + clip.Height});
  }
}

void MW::DrawLayers() { DrawLayers(Surfaces()); }

void MW::DrawLayers(const OverlaySurfaces& surfaces) {
  if (!Annotate::Annoted || !PictureLoaded) return;
  DocumentDrawing::DrawLayers(surfaces);
}

OverlaySurfaces MW::Surfaces() {
  return {BackG, CnvG, Cnvs.Width(), Cnvs.Height()};
}

WAnnotation::PreviewTarget MW::AnnotationPreview() {
  return {Surfaces(), Deref(Annotate::Annoted).APicture, [this] { CLS(CnvG); }, [this] { RefreshDrawing(); }};
}

void MW::DocumentChanged() {
  // The points as read no longer make the document as it stands.
  pointsAsRead_.reset();
  App::Instance().SomeThingHasChanged = true;
  UpdateMenus();
}

void MW::Cnvs_Paint(const std::shared_ptr<Graphics>&) {
  if (!Annotate::IndicatorsOverLay.empty()) RefreshDrawing();
}

void MW::RedrawCopy() { DrawDocument(true); }

std::shared_ptr<Picture> MW::CopyInProgramPixels() {
  RedrawCopy();
  const std::shared_ptr<Picture> copy = Cnvs.Backdrop();
  if (copy->PixelRatio() == 1) return copy;
  // The copy has the screen's finer pixels: the document is drawn again at the program's, from
  // the working picture, its text boxes rendered at them, as a screen of scale 1 has it.
  auto plain = std::make_shared<Picture>(Cnvs.Width(), Cnvs.Height());
  const RenderedForms::AtPixelRatio boxes(1);
  const OverlaySurfaces surfaces{plain->Graphics(), nullptr, Cnvs.Width(), Cnvs.Height(), false};
  CLS(surfaces.BackG);
  plain->Graphics()->DrawPicture(Deref(Annotate::Annoted).APicture, 0, 0);
  DrawLayers(surfaces);
  return plain;
}

void MW::DrawDocument(bool movePointsOntoCanvas) {
  Deref(Annotate::Annoted);
  CLS();
  OverlaySurfaces surfaces = Surfaces();
  surfaces.MovePointsOntoCanvas = movePointsOntoCanvas;
  DrawPictureAndLayers(surfaces, std::nullopt);
}
