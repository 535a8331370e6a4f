// Picking and dragging the end points of annotations on the canvas: a mouse move marks the
// nearest end point within reach, a press on the canvas starts dragging it, and each drag
// event moves it in the stored annotation and in its overlay.

#include "MW.h"

#include <algorithm>

#include "Annotate.h"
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
  if (!PictureLoaded || !OverCanvas(x, y)) return;
  const int32_t cx = Int32::Sub(x, Cnvs.Left());
  const int32_t cy = Int32::Sub(y, Cnvs.Top());
  MouseDownPosInCnvs = NewPoint(cx, cy);
  // Also wipes out the marker of the last move.
  RefreshDrawing();
  // The right and bottom edges count as over the canvas, but no point is looked for there.
  if (cx < Cnvs.Width() && cy < Cnvs.Height()) FindEndPoint(cx, cy);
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
  DrawMarker(Deref(CnvG), PSelected->x, PSelected->y);
}

bool MW::EndPointIsLive() {
  const std::shared_ptr<TAnnoted> doc = Annotate::Annoted;
  const bool live = PSelected && doc && endPointDocument_.lock() == doc && IndexK >= 0 &&
                    static_cast<size_t>(IndexK) < doc->Messages.size() &&
                    static_cast<size_t>(IndexK) < Annotate::IndicatorsOverLay.size() &&
                    Deref(doc->Messages[static_cast<size_t>(IndexK)]).Exist && ListedInAVisibleLayer(*doc, IndexK);
  if (!live) ForgetEndPoint();
  return live;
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
  // The mouse may leave the canvas; the redraw brings the stored point back onto its edge.
  const int32_t cx = Int32::Sub(x, Cnvs.Left());
  const int32_t cy = Int32::Sub(y, Cnvs.Top());
  MoveDraggedPoint(cx, cy);
  RefreshDrawing();
  PSelected = NewPoint(cx, cy);
  // Into the off-screen copy: the next redraw covers it.
  DrawMarker(*Deref(Cnvs.Backdrop()).Graphics(), cx, cy);
}

void MW::MoveDraggedPoint(int32_t x, int32_t y) {
  TMessage& message = Deref(At(Deref(Annotate::Annoted).Messages, IndexK));
  TIndicatorsOverLay& overlay = Deref(At(Annotate::IndicatorsOverLay, message.IndexIndicatorOverlay));
  TPt& drawn = Deref(PiIsSelected ? overlay.Pi : overlay.Pf);
  if (drawn.x == x && drawn.y == y) return;
  drawn.Set(x, y);
  DocumentEdits::MoveEndPoint(Deref(Annotate::Annoted), IndexK, PiIsSelected, x, y);
}

void MW::Event_MouseUp(int32_t, int32_t) { DragIsOn = false; }
