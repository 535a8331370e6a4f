// Picking and dragging the end points of annotations on the canvas: a mouse move marks the
// nearest end point within reach, a press on the canvas starts dragging it, and each drag
// event moves it in the stored annotation and in its overlay.

#include "MW.h"

#include <algorithm>

#include "Annotate.h"
#include "DocumentDrawing.h"
#include "DocumentEdits.h"
#include "Graphics.h"
#include "Int32Math.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TPt.h"

namespace {
// An end point is within reach below this distance, in pixels.
constexpr double kReach = 10.0;
constexpr int32_t kMarkerSize = 10;
const Color kMarkerColour = Color::FromHex(0xFF0000);

void DrawMarker(Graphics& g, int32_t x, int32_t y) {
  g.ForeColor = kMarkerColour;
  g.FillRect(Int32::Sub(x, kMarkerSize / 2), Int32::Sub(y, kMarkerSize / 2), kMarkerSize, kMarkerSize);
}

bool ListedInAVisibleLayer(const TAnnoted& doc, int32_t k) {
  return std::any_of(doc.Layer.begin(), doc.Layer.end(), [k](const std::shared_ptr<TLayer>& layer) {
    const TLayer& l = Deref(layer);
    return l.Visible && std::find(l.IndexMessages.begin(), l.IndexMessages.end(), k) != l.IndexMessages.end();
  });
}
}  // namespace

void MW::ForgetEndPoint() {
  PSelected = nullptr;
  PiIsSelected = false;
  IndexK = 0;
  DragIsOn = false;
  endPointDocument_.reset();
}

bool MW::OverCanvas(int32_t x, int32_t y) const {
  const int64_t left = Cnvs.Left(), top = Cnvs.Top();
  return x >= left && x <= left + Cnvs.Width() && y >= top && y <= top + Cnvs.Height();
}

void MW::Event_MouseMove(int32_t x, int32_t y) {
  if (!PictureLoaded) return;
  // Off the picture nothing is under the pointer, so nothing stays marked: a click there must
  // not act on the point marked last.
  if (!OverCanvas(x, y)) {
    ForgetMark();
    return;
  }
  const int32_t cx = Int32::Sub(x, Cnvs.Left());
  const int32_t cy = Int32::Sub(y, Cnvs.Top());
  MouseDownPosInCnvs = NewPoint(cx, cy);
  // The right and bottom edges count as over the canvas, but no point is looked for there.
  if (cx < Cnvs.Width() && cy < Cnvs.Height()) FindEndPoint(cx, cy);
  else ForgetEndPoint();
  ShowMarker(PSelected);
}

void MW::Event_MouseExit() {
  // A drag goes on outside the window.
  if (PictureLoaded && !DragIsOn) ForgetMark();
}

void MW::ForgetMark() {
  ForgetEndPoint();
  ShowMarker(nullptr);
}

void MW::ShowMarker(const std::shared_ptr<TPt>& at, bool drawnOver) {
  const std::optional<CanvasArea> square =
      at ? std::optional(CanvasArea::Square(at->x, at->y, kMarkerSize)) : std::nullopt;
  if (square == markerShown_ && !drawnOver) return;
  if (markerShown_) EraseMarker(*markerShown_);
  markerShown_ = square;
  if (at) DrawMarker(Deref(CnvG), at->x, at->y);
}

void MW::EraseMarker(const CanvasArea& square) {
  const TAnnoted* doc = Annotate::Annoted.get();
  const std::shared_ptr<Picture> copy = Cnvs.Backdrop();
  // Beside the marker the canvas shows what its off-screen copy holds, unless the picture lets
  // the background through: there the copy keeps what was drawn under it before (only the
  // canvas is cleared), and the square is drawn again instead.
  if (!copy || !doc || !doc->APicture || doc->APicture->Mask(false)) {
    RedrawAreas({square});
    return;
  }
  const CanvasArea part = square.Within(Cnvs.Width(), Cnvs.Height());
  if (part.Empty()) return;
  const auto x = static_cast<int32_t>(part.Left), y = static_cast<int32_t>(part.Top);
  const auto w = static_cast<int32_t>(part.Right - part.Left), h = static_cast<int32_t>(part.Bottom - part.Top);
  Deref(CnvG).DrawPicture(copy, x, y, w, h, x, y, w, h);
}

void MW::FindEndPoint(int32_t x, int32_t y) {
  const std::shared_ptr<TAnnoted> doc = Annotate::Annoted;
  ForgetEndPoint();
  if (!doc) return;
  const std::shared_ptr<TPt> mouse = NewPoint(x, y);
  double best = kReach;
  std::shared_ptr<TPt> nearest;
  for (const std::shared_ptr<TLayer>& layer : doc->Layer) {
    if (!Deref(layer).Visible) continue;
    for (const int32_t m : layer->IndexMessages) {
      const TMessage& message = Deref(At(doc->Messages, m));
      if (!message.Exist) continue;
      const int32_t k = message.IndexIndicatorOverlay;
      const TIndicatorsOverLay& overlay = Deref(At(Annotate::IndicatorsOverLay, k));
      const double toPi = mouse->Operator_Subtract(overlay.Pi)->Len();
      const double toPf = mouse->Operator_Subtract(overlay.Pf)->Len();
      // Between the two points of one annotation the tip wins a tie; between annotations the
      // first one met keeps its place.
      const bool pi = toPi < toPf;
      const double distance = pi ? toPi : toPf;
      if (distance < best) {
        best = distance;
        nearest = pi ? overlay.Pi : overlay.Pf;
        IndexK = k;
        PiIsSelected = pi;
      }
    }
  }
  if (!nearest) return;
  PSelected = NewPoint(nearest->x, nearest->y);
  endPointDocument_ = doc;
}

bool MW::EndPointIsLive() {
  const bool live = PSelected && IsLiveAnnotation(endPointDocument_, IndexK);
  if (!live) ForgetEndPoint();
  return live;
}

bool MW::IsLiveAnnotation(const std::weak_ptr<TAnnoted>& foundIn, int32_t k) {
  const std::shared_ptr<TAnnoted> doc = Annotate::Annoted;
  return doc && foundIn.lock() == doc && k >= 0 && static_cast<size_t>(k) < doc->Messages.size() &&
         static_cast<size_t>(k) < Annotate::IndicatorsOverLay.size() &&
         Deref(doc->Messages[static_cast<size_t>(k)]).Exist && ListedInAVisibleLayer(*doc, k);
}

bool MW::Event_MouseDown(int32_t x, int32_t y) {
  // A contextual click opens the context menu instead.
  if (IsContextualClick()) return false;
  if (!PictureLoaded || !OverCanvas(x, y) || !EndPointIsLive()) return false;
  DragIsOn = true;
  return true;
}

void MW::Event_MouseDrag(int32_t x, int32_t y) {
  if (!DragIsOn || !EndPointIsLive()) return;
  // The mouse may leave the canvas; the stored point stays on its edge.
  const int32_t cx = Int32::Sub(x, Cnvs.Left());
  const int32_t cy = Int32::Sub(y, Cnvs.Top());
  TMessage& message = Deref(At(Deref(Annotate::Annoted).Messages, IndexK));
  TIndicatorsOverLay& overlay = Deref(At(Annotate::IndicatorsOverLay, message.IndexIndicatorOverlay));
  // Where the annotation was drawn and where it goes, and the marker: nothing else changes.
  const TPt pi = Deref(overlay.Pi), pf = Deref(overlay.Pf);
  const CanvasArea before = CanvasArea::Of(overlay.FullRect);
  MoveDraggedPoint(cx, cy);
  PSelected = NewPoint(cx, cy);
  const bool moved = overlay.Pi->x != pi.x || overlay.Pi->y != pi.y || overlay.Pf->x != pf.x || overlay.Pf->y != pf.y;
  if (moved) RedrawAreas({before.United(CanvasArea::Of(overlay.Bounds()))});
  // On the canvas, where it shows; the off-screen copy that export and printing take stays
  // without it.
  ShowMarker(PSelected, moved);
}

void MW::MoveDraggedPoint(int32_t x, int32_t y) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  TMessage& message = Deref(At(doc.Messages, IndexK));
  TIndicatorsOverLay& overlay = Deref(At(Annotate::IndicatorsOverLay, message.IndexIndicatorOverlay));
  const TPt& drawn = Deref(PiIsSelected ? overlay.Pi : overlay.Pf);
  if (drawn.x != x || drawn.y != y) DocumentEdits::MoveEndPoint(doc, IndexK, PiIsSelected, x, y);
  DocumentDrawing::PlaceOnCanvas(doc, message, overlay, Surfaces());
}

void MW::Event_MouseUp(int32_t, int32_t) { DragIsOn = false; }
