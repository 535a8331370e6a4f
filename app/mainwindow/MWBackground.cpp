// The background picture: read from a picture file, kept at full size, and fitted (scaled
// down, never up) into the canvas area as the document's working picture, which is exactly as
// large as the annotation canvas; and the one routine that shows a document.
//
// On a screen that Qt scales, the canvas has the screen's finer pixels: the picture it shows is
// drawn from the full-size picture at the canvas's size in those pixels, a copy bounded by the
// screen, while the working picture the document, the export and the print take stays at the
// program's pixels, the same on every screen.

#include "MW.h"

#include <algorithm>
#include <exception>

#include "Annotate.h"
#include "BackgroundPicture.h"
#include "DocumentDrawing.h"
#include "DocumentEdits.h"
#include "FilePict.h"
#include "FolderItem.h"
#include "Graphics.h"
#include "Int32Math.h"
#include "Picture.h"
#include "RenderedForms.h"
#include "RuntimeException.h"
#include "SystemFunctions.h"
#include "TAnnoted.h"
#include "WLayers.h"
#include "ZizurBasic.h"

namespace {
// The scaled copy of the picture (and of its mask, when it has one) at w x h, at a pixel ratio.
std::shared_ptr<Picture> Scaled(const std::shared_ptr<Picture>& full, int32_t w, int32_t h, double ratio = 1) {
  auto working = std::make_shared<Picture>(w, h, ratio);
  working->Graphics()->DrawPicture(full, 0, 0, w, h, 0, 0, full->Width(), full->Height());
  if (const std::shared_ptr<Picture> mask = full->Mask(false))
    working->Mask()->Graphics()->DrawPicture(mask, 0, 0, w, h, 0, 0, mask->Width(), mask->Height());
  return working;
}

// The copy the canvas shows on a screen of that ratio; none at 1, where it shows the working
// picture itself.
std::shared_ptr<Picture> ScreenCopy(const std::shared_ptr<Picture>& full, int32_t w, int32_t h, double ratio) {
  return ratio == 1 ? nullptr : Scaled(full, w, h, ratio);
}
}  // namespace

std::pair<int32_t, int32_t> MW::FittedSize(const Picture& full) const {
  const int32_t pw = full.Width();
  const int32_t ph = full.Height();
  const double ratio = static_cast<double>(pw) / ph;
  int32_t w = 0;
  int32_t h = 0;
  if (RapportWsurHduCanvas < ratio) {
    w = std::min(MaxCanvasWidth, pw);
    h = ToPixel(w / ratio);
  } else {
    h = std::min(MaxCanvasHeight, ph);
    w = ToPixel(ratio * h);
  }
  // A picture far thinner than the area still gets one pixel across.
  return {std::max(w, 1), std::max(h, 1)};
}

void MW::Fit(const std::shared_ptr<Picture>& full) {
  const auto [w, h] = FittedSize(*full);
  const int32_t pw = full->Width();
  // The pictures are made before anything changes: short of memory, the fit there was stays
  // whole.
  const double ratio = Cnvs.PixelRatio();
  auto backdrop = std::make_shared<Picture>(w, h, ratio);
  std::shared_ptr<Picture> working = Scaled(full, w, h);
  std::shared_ptr<Picture> shown = ScreenCopy(full, w, h, ratio);
  Cnvs.SetWidth(w);
  Cnvs.SetHeight(h);
  Annotate::ZoomValue = static_cast<double>(Cnvs.Width()) / pw;
  CentreInCanvasArea(Cnvs);
  Cnvs.SetBackdrop(std::move(backdrop));
  Deref(Annotate::Annoted).APicture = working;
  shown_ = {std::move(working), std::move(shown)};
  RenderedForms::SetPixelRatio(ratio);
  // The full-size pixels are needed again only for another fit: a picture that decodes them
  // again from its own bytes lets them go meanwhile, so that the next picture loaded never
  // shares memory with this one.
  full->LetGoOfPixels();
  Cnvs.SetVisible(true);
  PictureLoaded = true;
  Cnvs0.SetVisible(false);
}

std::shared_ptr<Picture> MW::ShownPicture() const {
  const std::shared_ptr<Picture>& working = Deref(Annotate::Annoted).APicture;
  return shown_.Screen && shown_.Working == working ? shown_.Screen : working;
}

// The canvas was shown on a screen of another scale: what it shows is made again at its pixels.
void MW::Cnvs_ScaleChanged() {
  const double ratio = Cnvs.PixelRatio();
  RenderedForms::SetPixelRatio(ratio);
  if (Cnvs.Backdrop()) Cnvs.SetBackdrop(std::make_shared<Picture>(Cnvs.Width(), Cnvs.Height(), ratio));
  const TAnnoted* doc = Annotate::Annoted.get();
  shown_ = {};
  if (!PictureLoaded || !doc || !doc->APicture || !Annotate::ppLoaded) {
    Cnvs.Refresh();
    return;
  }
  try {
    shown_ = {doc->APicture, ScreenCopy(Annotate::ppLoaded, doc->APicture->Width(), doc->APicture->Height(), ratio)};
  } catch (...) {
    // Short of memory for the copy, the canvas shows the working picture enlarged.
    if (!IsWantOfMemory(std::current_exception())) throw;
  }
  Annotate::ppLoaded->LetGoOfPixels();
  DrawDocument(false);
}

void MW::NewLoadBacgroundPicture() {
  if (Annotate::ppLoaded) {
    Fit(Annotate::ppLoaded);
    return;
  }
  PictureLoaded = false;
  Cnvs.SetVisible(false);
}

void MW::ShowDocument(bool overlaysMade) {
  // The current layer is one of this document's, and the layer window, when shown, lists them.
  if (Annotate::CurrentLayer < 0 || Annotate::CurrentLayer >= static_cast<int32_t>(Deref(Annotate::Annoted).Layer.size()))
    Annotate::CurrentLayer = 0;
  if (WLayers::Instance().Visible()) WLayers::Instance().UpdateLayers();
  NewLoadBacgroundPicture();
  TAnnoted& doc = Deref(Annotate::Annoted);
  // A document saved on another screen had its picture fitted to another size.
  doc.MatchPointsToPicture();
  if (overlaysMade) DocumentDrawing::PlaceOverlays(doc);
  else doc.LoadParameters();
  UpdateMenus();
  // Showing a document does not change it: its annotations are drawn where they stand.
  if (PictureLoaded) DrawDocument(false);
}

void MW::ShowDocumentOfFile(const std::shared_ptr<FolderItem>& f) {
  try {
    ShowDocument(true);
  } catch (...) {
    if (!IsWantOfMemory(std::current_exception())) throw;
    // The picture keeps the fit it had, and the end points are matched to it again.
    TAnnoted& doc = Deref(Annotate::Annoted);
    doc.MatchPointsToPicture();
    DocumentDrawing::PlaceOverlays(doc);
    ShowFileError(ZizurBasic::StrNotEnoughMemory, f);
  }
}

bool MW::LoadBacgroundPicture(const std::shared_ptr<FolderItem>& f) {
  BackgroundPicture picture;
  // A file without a picture leaves the picture loaded before, and what saving embeds, alone.
  if (!picture.Load(f)) return false;
  // So does a photograph whose data does not decode: tried at the size it is fitted to, it is
  // decoded once, and the fit takes that decoding.
  const auto [w, h] = FittedSize(*picture.Full);
  if (!picture.Full->DecodesAt(w, h)) return false;
  picture.Commit();
  ShowDocument();
  return true;
}

void MW::DoSetBackGround() {
  const std::shared_ptr<FolderItem> f = GetOpenFolderItem(Deref(FilePict::myPictures()).DialogFilter());
  if (!f) return;
  bool loaded = false;
  try {
    loaded = LoadBacgroundPicture(f);
  } catch (const QuitInterruptionException&) {
    // The user asked to quit: the quit goes on with the document as it was.
    return;
  } catch (const IOException&) {
    // A file its reader gave up on, such as a PDF whose helper ran past its deadline.
    loaded = false;
  } catch (...) {
    // A picture beyond what a picture may take, or one there is no memory for, in the program
    // or in the library that decodes it.
    if (!IsWantOfMemory(std::current_exception())) throw;
    ShowFileError(ZizurBasic::StrNotEnoughMemory, f);
    return;
  }
  if (!loaded) {
    ShowFileError(ZizurBasic::ReadFileError, f);
    return;
  }
  TAnnoted& doc = Deref(Annotate::Annoted);
  doc.BackGroundImagePath = f->AbsolutePath();
  DocumentEdits::DocumentChanged(doc);
  // The annotations keep their places on the new canvas; drawn as an edit (showing the
  // document did not change it), those beyond its edges come onto them, within reach.
  RefreshDrawing();
}

std::string MW::FileErrorText(const std::string& error, const std::shared_ptr<FolderItem>& f) {
  return error + " " + ZizurBasic::StrFile + ": " + Deref(f).DisplayName();
}

void MW::ShowFileError(const std::string& error, const std::shared_ptr<FolderItem>& f) {
  MsgBox(FileErrorText(error, f), MsgBoxKind::Stop, ZizurBasic::StrError);
}
