#include "MW.h"

#include "Annotate.h"
#include "DocumentDrawing.h"
#include "Graphics.h"
#include "InterfacePictures.h"
#include "Picture.h"
#include "ReadingHooks.h"
#include "RuntimeException.h"
#include "TAnnoted.h"

MW& MW::Instance() {
  // Windows are hidden, never destroyed, when closed; modal loops and hooks may refer to it.
  static MW* const window = [] {
    auto* made = new MW();
    made->RaiseOpenEvents();
    return made;
  }();
  return *window;
}

MW::MW() : Cnvs(AddControl<Canvas>("Cnvs")) {
  Cnvs.Paint = [this](const std::shared_ptr<Graphics>& g) { Cnvs_Paint(g); };
  ReadingHooks::LoadParameters = [this](TAnnoted& doc) { DocumentDrawing::LoadParameters(doc, Surfaces()); };
}

void MW::GiveCanvasABackdrop() {
  if (!Cnvs.Backdrop()) Cnvs.SetBackdrop(std::make_shared<Picture>(Cnvs.Width(), Cnvs.Height()));
}

void MW::CLS() {
  GiveCanvasABackdrop();
  BackG = Cnvs.Backdrop()->Graphics();
  CnvG = Cnvs.Graphics();
  CLS(BackG);
  CLS(CnvG);
}

void MW::CLS(const std::shared_ptr<Graphics>& g) {
  Graphics& surface = Deref(g);
  if (BgkTransparentOn) {
    // Drawn once at its own size; without its file the surface keeps what it holds.
    if (const std::shared_ptr<Picture> pattern = Transparent()) surface.DrawPicture(pattern, 0, 0);
    return;
  }
  surface.ForeColor = BgkColor;
  surface.FillRect(0, 0, Cnvs.Width(), Cnvs.Height());
}

void MW::RefreshDrawing() {
  if (!PictureLoaded) return;
  GiveCanvasABackdrop();
  CLS(CnvG);
  const TAnnoted* doc = Annotate::Annoted.get();
  if (doc && doc->APicture) {
    Deref(BackG).DrawPicture(doc->APicture, 0, 0);
    CnvG->DrawPicture(doc->APicture, 0, 0);
  }
  DrawLayers();
}

void MW::DrawLayers() {
  if (!Annotate::Annoted || !PictureLoaded) return;
  TAnnoted& doc = *Annotate::Annoted;
  const OverlaySurfaces surfaces = Surfaces();
  for (size_t i = 0; i < doc.Layer.size(); ++i) DocumentDrawing::DrawLayer(Deref(doc.Layer[i]), surfaces);
}

OverlaySurfaces MW::Surfaces() const {
  return {BackG, CnvG, Cnvs.Width(), Cnvs.Height(), DocumentChanged};
}

void MW::Cnvs_Paint(const std::shared_ptr<Graphics>&) {
  if (!Annotate::IndicatorsOverLay.empty()) RefreshDrawing();
}
