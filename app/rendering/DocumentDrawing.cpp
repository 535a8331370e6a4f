#include "DocumentDrawing.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <string>

#include "Annotate.h"
#include "CoveredPixels.h"
#include "DocumentEdits.h"
#include "Graphics.h"
#include "Int32Math.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TIndicatorsParameters.h"
#include "TLayer.h"
#include "TMessage.h"
#include "WorkerThreads.h"

namespace DocumentDrawing {
namespace {
int64_t SaturatingAdd(int64_t a, int64_t b) { return b > std::numeric_limits<int64_t>::max() - a ? std::numeric_limits<int64_t>::max() : a + b; }

// Brings a point within 0..width by 0..height, edges included; true when it moved.
bool KeepOnCanvas(TPt& p, int32_t width, int32_t height) {
  const TPt before = p;
  if (p.x < 0) p.x = 0;
  if (p.x > width) p.x = width;
  if (p.y < 0) p.y = 0;
  if (p.y > height) p.y = height;
  return p.x != before.x || p.y != before.y;
}

// The overlay's end points become copies of the annotation's, not its own point objects.
void Place(TIndicatorsOverLay& overlay, const TMessage& m) {
  overlay.Pi = CopyOf(m.Pi);
  overlay.Pf = CopyOf(m.Pf);
}

std::shared_ptr<TIndicatorsOverLay> NewOverlay(const TAnnoted& doc, const TMessage& m);

// Below this many text boxes, they are laid out where they are assigned and rendered on one
// thread.
constexpr size_t kRenderAheadFrom = 64;
// Below this many annotations the layers are drawn one annotation after another.
constexpr size_t kDrawInBandsFrom = 64;
// Rows of the surface asked at a time which parts of the overlays show.
constexpr int32_t kCoverageBand = 64;
// Starting a helper thread costs tens of microseconds, and far more while other programs keep
// the processors busy, and a drag starts them again for every mouse event. Placing an overlay's
// silhouette costs a few trigonometric functions, and asking one overlay in one band a fraction
// of a microsecond: below these amounts (a few milliseconds of asking) the calling thread does
// it alone.
constexpr size_t kSilhouettesOnThreadsFrom = 4096;
constexpr int64_t kBandAskingOnThreadsFrom = 16384;
// Threads that render boxes or draw bands: the processors the program may run on, at most this
// many.
constexpr unsigned kMostThreads = 8;

unsigned ThreadsToUse() { return std::min(ProcessorsToRunOn(), kMostThreads); }

// Address space a helper thread takes beside its work (its stack, the C library's heap of its
// own, its fonts), with room for what other threads take meanwhile (a photograph decoding
// ahead takes a hundred megabytes): what must be left for a helper to start.
constexpr int64_t kHelperThreadRoom = int64_t{192} << 20;

void OnThreads(unsigned threads, const std::function<void(unsigned)>& work) { RunOnThreads(threads, kHelperThreadRoom, work); }

// The text boxes of the looks laid out ahead on several threads, in order: a layout left empty
// (no memory was left for it) is made where it is assigned, which raises there what its
// making raised, as a document opened one box after another does.
std::vector<TIndicatorsOverLay::Rendering> LayOutAhead(const std::vector<std::shared_ptr<TIndicatorsParameters>>& looks) {
  std::vector<TIndicatorsOverLay::Rendering> ahead(looks.size());
  const unsigned threads = ThreadsToUse();
  if (looks.size() < kRenderAheadFrom || threads < 2) return ahead;
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  // False when no more are to be laid out.
  const auto layOutOne = [&](size_t i) {
    try {
      ahead[i] = TIndicatorsOverLay::LayOut(*looks[i]);
      return true;
    } catch (...) {
      return false;
    }
  };
  const auto layOut = [&](unsigned) {
    for (size_t i = next++; i < looks.size() && !stop; i = next++)
      if (!layOutOne(i)) stop = true;
  };
  // The first here, so that the font system is set up by the main thread.
  if (!layOutOne(next++)) return ahead;
  OnThreads(threads, layOut);
  return ahead;
}

// Which parts of overlays placed to be drawn in this order show in an area of a surface:
// walked from the last drawn to the first, each is asked what those drawn after it cover. A
// part shows when it shows in one band of the area's rows at least; the bands are asked apart,
// on several threads when there are many overlays in many bands.
std::vector<TIndicatorsOverLay::Parts> PartsFoundShown(const std::vector<TIndicatorsOverLay::Silhouette>& inOrder,
                                                       const CanvasArea& area) {
  using Parts = TIndicatorsOverLay::Parts;
  const int64_t bands = area.Empty() ? 0 : (area.Bottom - area.Top + kCoverageBand - 1) / kCoverageBand;
  const bool worthThreads = static_cast<int64_t>(inOrder.size()) * bands >= kBandAskingOnThreadsFrom;
  const unsigned threads = worthThreads ? static_cast<unsigned>(std::clamp<int64_t>(bands, 1, ThreadsToUse())) : 1;
  // What each thread found showing in the bands it asked.
  std::vector<std::vector<Parts>> found(threads, std::vector<Parts>(inOrder.size(), Parts{false, false}));
  std::atomic<int64_t> next{0};
  const auto ask = [&](unsigned t) {
    std::vector<Parts>& shown = found[t];
    for (int64_t band = next++; band < bands; band = next++) {
      const int64_t top = area.Top + band * kCoverageBand;
      const CanvasArea rows{area.Left, top, area.Right, std::min(top + kCoverageBand, area.Bottom)};
      CoveredPixels covered(rows);
      for (size_t i = inOrder.size(); i-- > 0;) {
        if (!inOrder[i].Full.Crosses(rows)) continue;
        const Parts part = TIndicatorsOverLay::PartsShownOver(inOrder[i], covered);
        shown[i].Arrow = shown[i].Arrow || part.Arrow;
        shown[i].Box = shown[i].Box || part.Box;
      }
    }
  };
  OnThreads(threads, ask);
  std::vector<Parts> parts = std::move(found[0]);
  for (unsigned t = 1; t < threads; ++t)
    for (size_t i = 0; i < parts.size(); ++i) {
      parts[i].Arrow = parts[i].Arrow || found[t][i].Arrow;
      parts[i].Box = parts[i].Box || found[t][i].Box;
    }
  return parts;
}

// The same for overlays placed to be drawn in this order, answered once for overlays placed
// alike in the same area: an open foresees its first drawing, which then finds the answer made.
std::vector<TIndicatorsOverLay::Parts> PartsShown(const std::vector<TIndicatorsOverLay*>& inOrder, const CanvasArea& area) {
  struct Asked {
    CanvasArea Area;
    std::vector<TIndicatorsOverLay::Silhouette> Silhouettes;
    std::vector<TIndicatorsOverLay::Parts> Parts;
  };
  static std::mutex guard;
  static Asked last;
  std::vector<TIndicatorsOverLay::Silhouette> silhouettes(inOrder.size());
  std::atomic<size_t> next{0};
  OnThreads(inOrder.size() < kSilhouettesOnThreadsFrom ? 1 : ThreadsToUse(), [&](unsigned) {
    for (size_t i = next++; i < inOrder.size(); i = next++) silhouettes[i] = inOrder[i]->SilhouettePlaced();
  });
  const std::lock_guard<std::mutex> lock(guard);
  if (last.Area != area || last.Silhouettes != silhouettes) {
    std::vector<TIndicatorsOverLay::Parts> parts = PartsFoundShown(silhouettes, area);
    last = {area, std::move(silhouettes), std::move(parts)};
  }
  return last.Parts;
}

// Renders, on several threads when there are many, the boxes that show and are not rendered,
// and returns them; a box no memory was left for stays unrendered.
std::vector<TIndicatorsOverLay*> RenderShownBoxes(const std::vector<TIndicatorsOverLay*>& inOrder,
                                                  const std::vector<TIndicatorsOverLay::Parts>& parts) {
  std::vector<TIndicatorsOverLay*> shown;
  for (size_t i = 0; i < inOrder.size(); ++i)
    if (parts[i].Box && inOrder[i]->BoxToRender()) shown.push_back(inOrder[i]);
  // An annotation listed by two layers is rendered once.
  std::sort(shown.begin(), shown.end());
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  std::atomic<size_t> next{0};
  const auto render = [&](unsigned) {
    for (size_t i = next++; i < shown.size(); i = next++) {
      try {
        shown[i]->RenderBoxAlone();
      } catch (...) {
        // Left for the caller, which finds it unrendered.
      }
    }
  };
  OnThreads(shown.size() < kRenderAheadFrom ? 1 : ThreadsToUse(), render);
  return shown;
}

// Hands on the overlay of each existing annotation of the visible layers, in drawing order, as
// often as a layer lists it.
void ForEachDrawnEntry(const TAnnoted& doc, const std::vector<std::shared_ptr<TIndicatorsOverLay>>& overlays,
                       const std::function<void(TIndicatorsOverLay&)>& entry) {
  for (const std::shared_ptr<TLayer>& layer : doc.Layer) {
    if (!Deref(layer).Visible) continue;
    for (const int32_t k : layer->IndexMessages) {
      const TMessage& m = Deref(At(doc.Messages, k));
      if (m.Exist) entry(Deref(At(overlays, m.IndexIndicatorOverlay)));
    }
  }
}

// The existing annotations of the visible layers in drawing order, their overlays placed where
// they stand.
std::vector<TIndicatorsOverLay*> PlacedInOrder(const TAnnoted& doc, const std::vector<std::shared_ptr<TIndicatorsOverLay>>& overlays) {
  std::vector<TIndicatorsOverLay*> inOrder;
  ForEachDrawnEntry(doc, overlays, [&inOrder](TIndicatorsOverLay& overlay) {
    if (overlay.PlaceToDraw()) inOrder.push_back(&overlay);
  });
  return inOrder;
}

}  // namespace

namespace {
// Gives the overlay of every existing annotation of the layer, when it is visible, its look and
// its place, in the layer's order, and hands it on.
void PlaceLayer(TLayer& layer, const OverlaySurfaces& surfaces, const std::function<void(TIndicatorsOverLay&)>& placed) {
  if (!layer.Visible) return;
  TAnnoted& doc = Deref(Annotate::Annoted);
  for (size_t i = 0; i < layer.IndexMessages.size(); ++i) {
    TMessage& m = Deref(At(doc.Messages, layer.IndexMessages[i]));
    TIndicatorsOverLay& overlay = Deref(At(Annotate::IndicatorsOverLay, m.IndexIndicatorOverlay));
    overlay.Exist = m.Exist;
    if (!m.Exist) continue;
    layer.StyleAnnotation = ComposeLook(doc, m);
    overlay.Assign(layer.StyleAnnotation);
    PlaceOnCanvas(doc, m, overlay, surfaces);
    placed(overlay);
  }
}

// Overlays made ready drawn in bands of whole tiles, a band at a time by each thread, through
// graphics of its own on the surfaces: in a band, the parts that show of those that cross it,
// in order.
void DrawInBands(const std::vector<TIndicatorsOverLay*>& ready, const std::vector<TIndicatorsOverLay::Parts>& parts,
                 const OverlaySurfaces& surfaces, unsigned threads) {
  const int32_t width = surfaces.BackG->Width();
  const int32_t height = surfaces.BackG->Height();
  struct Twins {
    std::shared_ptr<Graphics> Back;
    std::shared_ptr<Graphics> Canvas;
  };
  std::vector<Twins> twins;
  for (unsigned t = 0; t < threads; ++t)
    twins.push_back({surfaces.BackG->Twin(), surfaces.CnvG ? surfaces.CnvG->Twin() : nullptr});
  std::atomic<int32_t> next{0};
  const auto draw = [&](unsigned t) {
    const Twins& own = twins[t];
    try {
      for (int32_t top = next++ * Graphics::kClipTile; top < height; top = next++ * Graphics::kClipTile) {
        const Graphics::Clip band = own.Back->ClipTo(0, top, width, Graphics::kClipTile);
        if (own.Canvas) own.Canvas->ClipTo(band.X, band.Y, band.Width, band.Height);
        const CanvasArea area{band.X, band.Y, int64_t{band.X} + band.Width, int64_t{band.Y} + band.Height};
        for (size_t i = 0; i < ready.size(); ++i) {
          if ((!parts[i].Arrow && !parts[i].Box) || !CanvasArea::Of(ready[i]->FullRect).Crosses(area)) continue;
          ready[i]->DrawReady(*own.Back, parts[i]);
          if (own.Canvas) ready[i]->DrawReady(*own.Canvas, parts[i]);
        }
      }
    } catch (...) {
      // The others stop at their next band.
      next = height;
      throw;
    }
  };
  OnThreads(threads, draw);
}

// A new overlay with the annotation's look, existence and points.
std::shared_ptr<TIndicatorsOverLay> NewOverlay(const TAnnoted& doc, const TMessage& m) {
  auto overlay = std::make_shared<TIndicatorsOverLay>();
  SetUpOverlay(*overlay, ComposeLook(doc, m), m);
  return overlay;
}
}  // namespace

void SetUpOverlay(TIndicatorsOverLay& overlay, const std::shared_ptr<TIndicatorsParameters>& look, const TMessage& m) {
  overlay.Assign(look);
  overlay.Exist = m.Exist;
  Place(overlay, m);
}

void UpdateOverlay(int32_t k, const std::shared_ptr<TIndicatorsParameters>& look, const TMessage& m) {
  Deref(look);
  auto& overlays = Annotate::IndicatorsOverLay;
  if (k >= 0 && static_cast<size_t>(k) >= overlays.size()) overlays.resize(static_cast<size_t>(k) + 1);
  std::shared_ptr<TIndicatorsOverLay>& overlay = At(overlays, k);
  if (!overlay) overlay = std::make_shared<TIndicatorsOverLay>();
  Annotate::NbrIndicatorsOverLay = static_cast<int32_t>(overlays.size());
  SetUpOverlay(*overlay, look, m);
}

std::shared_ptr<TIndicatorsParameters> ComposeLook(const TAnnoted& doc, const TMessage& m) {
  const std::shared_ptr<TIndicatorsParameters>& style =
      m.IndexIndicatorsParameters < 0 ? doc.DefauftIndicatorParameters : At(doc.ExtraIndicatorParameters, m.IndexIndicatorsParameters);
  auto look = std::make_shared<TIndicatorsParameters>();
  look->Set(style);
  look->Texte = m.Texte;
  ApplyOverrides(m, *look);
  return look;
}

void ApplyOverrides(const TMessage& m, TIndicatorsParameters& style) {
  TFont& font = Deref(style.TextFont);
  style.TailleTexte = m.TextSize;
  style.Justify = m.Justif;
  font.Bold = m.Bold;
  font.Italic = m.Italic;
  font.UnderLine = m.Underline;
  style.TextColorOn = m.ColorCar;
  if (m.SizeCar > 0) font.Size = m.SizeCar;
  style.form = m.Form;
  style.VerticalOffset = m.VerticalOffSet;
}

void DrawLayer(TLayer& layer, const OverlaySurfaces& surfaces) {
  PlaceLayer(layer, surfaces, [&surfaces](TIndicatorsOverLay& overlay) { overlay.Go(surfaces.BackG, surfaces.CnvG); });
}

void DrawLayers(const OverlaySurfaces& surfaces) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  const Graphics& back = Deref(surfaces.BackG);
  size_t listed = 0;
  for (const std::shared_ptr<TLayer>& layer : doc.Layer)
    if (Deref(layer).Visible) listed += layer->IndexMessages.size();
  const auto bands = static_cast<unsigned>((int64_t{back.Height()} + Graphics::kClipTile - 1) / Graphics::kClipTile);
  const unsigned threads = std::min(ThreadsToUse(), bands);
  const bool clipped = back.Clipped() || (surfaces.CnvG && surfaces.CnvG->Clipped());
  if (listed < kDrawInBandsFrom || threads < 2 || clipped) {
    for (const std::shared_ptr<TLayer>& layer : doc.Layer) DrawLayer(Deref(layer), surfaces);
    return;
  }
  std::vector<TIndicatorsOverLay*> ready;
  for (const std::shared_ptr<TLayer>& layer : doc.Layer)
    PlaceLayer(Deref(layer), surfaces, [&ready](TIndicatorsOverLay& overlay) {
      if (overlay.PlaceToDraw()) ready.push_back(&overlay);
    });
  // Parts that later ones cover whole are neither rendered nor drawn.
  const std::vector<TIndicatorsOverLay::Parts> parts = PartsShown(
      ready, CanvasArea{0, 0, std::max(back.Width(), surfaces.CnvG ? surfaces.CnvG->Width() : 0),
                        std::max(back.Height(), surfaces.CnvG ? surfaces.CnvG->Height() : 0)});
  RenderShownBoxes(ready, parts);
  for (size_t i = 0; i < ready.size(); ++i)
    if (parts[i].Box && !ready[i]->BoxToRender()) ready[i]->KeepRenderedBox();
  // Boxes not rendered for want of memory, or beyond the budget of rendered forms together and
  // let go since: all are drawn one after another, rendered as they are drawn.
  bool boxMissing = false;
  for (size_t i = 0; i < ready.size(); ++i) boxMissing = boxMissing || (parts[i].Box && ready[i]->BoxToRender());
  if (boxMissing) {
    for (size_t i = 0; i < ready.size(); ++i) ready[i]->Go(surfaces.BackG, surfaces.CnvG, parts[i]);
    return;
  }
  DrawInBands(ready, parts, surfaces, threads);
}

void PlaceOnCanvas(TAnnoted& doc, TMessage& m, TIndicatorsOverLay& overlay, const OverlaySurfaces& surfaces) {
  const bool movedPi = surfaces.MovePointsOntoCanvas && KeepOnCanvas(Deref(m.Pi), surfaces.CanvasWidth, surfaces.CanvasHeight);
  const bool movedPf = surfaces.MovePointsOntoCanvas && KeepOnCanvas(Deref(m.Pf), surfaces.CanvasWidth, surfaces.CanvasHeight);
  if (movedPi || movedPf) DocumentEdits::DocumentChanged(doc);
  Place(overlay, m);
}

void DrawLayersCrossing(const TAnnoted& doc, const OverlaySurfaces& surfaces, const CanvasArea& area) {
  std::vector<TIndicatorsOverLay*> crossing;
  ForEachDrawnEntry(doc, Annotate::IndicatorsOverLay, [&](TIndicatorsOverLay& overlay) {
    if (CanvasArea::Of(overlay.FullRect).Crosses(area)) crossing.push_back(&overlay);
  });
  // Only the area is drawn again: what shows of each there.
  const std::vector<TIndicatorsOverLay::Parts> parts = PartsShown(crossing, area);
  for (size_t i = 0; i < crossing.size(); ++i) crossing[i]->Go(surfaces.BackG, surfaces.CnvG, parts[i]);
}

void LoadParameters(TAnnoted& doc, const OverlaySurfaces& surfaces) {
  auto& overlays = Annotate::IndicatorsOverLay;
  for (int32_t i = 0; i < doc.NbrMessages; ++i) {
    const TMessage& m = Deref(At(doc.Messages, i));
    const int32_t o = m.IndexIndicatorOverlay;
    if (o >= 0 && static_cast<size_t>(o) >= overlays.size()) {
      overlays.resize(static_cast<size_t>(o) + 1);
      Annotate::NbrIndicatorsOverLay = Int32::Add(o, 1);
    }
    const std::shared_ptr<TIndicatorsOverLay> overlay = NewOverlay(doc, m);
    At(overlays, o) = overlay;
    // Without surfaces (the canvas never cleared, or a rebuild that the caller draws after)
    // only the overlays are made.
    if (overlay->Exist && surfaces.BackG && surfaces.CnvG) overlay->Go(surfaces.BackG, surfaces.CnvG);
  }
}

std::vector<std::shared_ptr<TIndicatorsOverLay>> MakeOverlays(const TAnnoted& doc, int64_t budgetBytes) {
  std::vector<std::shared_ptr<TIndicatorsParameters>> looks;
  for (int32_t i = 0; i < doc.NbrMessages; ++i) looks.push_back(ComposeLook(doc, Deref(At(doc.Messages, i))));
  std::vector<TIndicatorsOverLay::Rendering> ahead = LayOutAhead(looks);
  std::vector<std::shared_ptr<TIndicatorsOverLay>> overlays;
  int64_t rendered = 0;
  for (int32_t i = 0; i < doc.NbrMessages; ++i) {
    const TMessage& m = Deref(At(doc.Messages, i));
    const int32_t o = m.IndexIndicatorOverlay;
    if (o >= 0 && static_cast<size_t>(o) >= overlays.size()) overlays.resize(static_cast<size_t>(o) + 1);
    auto overlay = std::make_shared<TIndicatorsOverLay>();
    const auto k = static_cast<size_t>(i);
    overlay->Assign(looks[k], std::move(ahead[k]));
    overlay->Exist = m.Exist;
    Place(*overlay, m);
    At(overlays, o) = overlay;
    rendered = SaturatingAdd(rendered, overlay->RenderedBytes());
    if (rendered > budgetBytes)
      throw OutOfMemoryException("The text boxes of the document's annotations need more memory than the " +
                                 std::to_string(budgetBytes >> 20) + " MB they may take");
  }
  return overlays;
}

void RenderFirstShown(const TAnnoted& doc, const std::vector<std::shared_ptr<TIndicatorsOverLay>>& overlays, int32_t canvasWidth,
                      int32_t canvasHeight) {
  const bool canvasKnown = canvasWidth > 0 && canvasHeight > 0;
  if (canvasKnown)
    for (const std::shared_ptr<TMessage>& message : doc.Messages) {
      const TMessage& m = Deref(message);
      TIndicatorsOverLay& overlay = Deref(At(overlays, m.IndexIndicatorOverlay));
      if (m.Pi) *overlay.Pi = doc.MatchedToPicture(*m.Pi, canvasWidth, canvasHeight);
      if (m.Pf) *overlay.Pf = doc.MatchedToPicture(*m.Pf, canvasWidth, canvasHeight);
    }
  const std::vector<TIndicatorsOverLay*> inOrder = PlacedInOrder(doc, overlays);
  const std::vector<TIndicatorsOverLay::Parts> parts = canvasKnown ? PartsShown(inOrder, CanvasArea{0, 0, canvasWidth, canvasHeight})
                                                                   : std::vector<TIndicatorsOverLay::Parts>(inOrder.size());
  for (TIndicatorsOverLay* overlay : RenderShownBoxes(inOrder, parts)) {
    if (overlay->BoxToRender()) overlay->RenderBoxAlone();
    overlay->KeepRenderedBox();
  }
}

int64_t DrawnPixelsAtMost(const TAnnoted& doc, const std::vector<std::shared_ptr<TIndicatorsOverLay>>& overlays,
                          int32_t canvasWidth, int32_t canvasHeight) {
  // Points outside the canvas are moved onto it when drawn, which can only shrink an overlay.
  const auto cut = [](int32_t side, int32_t canvasSide) {
    return int64_t{std::max(0, canvasSide > 0 ? std::min(side, canvasSide) : side)};
  };
  int64_t pixels = 0;
  ForEachDrawnEntry(doc, overlays, [&](const TIndicatorsOverLay& overlay) {
    pixels = SaturatingAdd(pixels, cut(overlay.BoxWidth(), canvasWidth) * cut(overlay.BoxHeight(), canvasHeight));
  });
  return pixels;
}

void PlaceOverlays(const TAnnoted& doc) {
  for (const std::shared_ptr<TMessage>& message : doc.Messages) {
    const TMessage& m = Deref(message);
    TIndicatorsOverLay& overlay = Deref(At(Annotate::IndicatorsOverLay, m.IndexIndicatorOverlay));
    overlay.Exist = m.Exist;
    Place(overlay, m);
  }
}
}  // namespace DocumentDrawing

void TAnnoted::LoadParameters() { DocumentDrawing::LoadParameters(*this, {}); }
