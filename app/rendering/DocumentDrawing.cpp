#include "DocumentDrawing.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "Annotate.h"
#include "DocumentEdits.h"
#include "Graphics.h"
#include "Int32Math.h"
#include "MemoryHeadroom.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TIndicatorsParameters.h"
#include "TLayer.h"
#include "TMessage.h"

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

// Below this many annotations the boxes are rendered where they are assigned.
constexpr size_t kRenderAheadFrom = 64;
// Below this many annotations the layers are drawn one annotation after another.
constexpr size_t kDrawInBandsFrom = 64;
// Threads that render boxes or draw bands: the cores there are, at most this many.
constexpr unsigned kMostThreads = 8;

unsigned ThreadsToUse() { return std::min(std::thread::hardware_concurrency(), kMostThreads); }

// Address space a helper thread takes beside its work (its stack, the C library's heap of its
// own, its fonts), with room for what other threads take meanwhile (a photograph decoding
// ahead takes a hundred megabytes): what must be left for a helper to start.
constexpr int64_t kHelperThreadRoom = int64_t{192} << 20;

// Runs work(0) on this thread and work(1) .. work(threads - 1) on threads of their own, and
// returns once all have returned. Where no more threads are to be had, or no room for another
// is left, those there are do the rest: each work takes its share from what is left. The
// helpers started just before may not have taken their room yet: a helper starts only with
// room left for itself and for each of them.
void OnThreads(unsigned threads, const std::function<void(unsigned)>& work) {
  std::vector<std::thread> helpers;
  try {
    for (unsigned t = 1; t < threads && AddressSpaceToSpare(kHelperThreadRoom * t); ++t) helpers.emplace_back(work, t);
  } catch (const std::system_error&) {
    // No more threads to be had.
  }
  std::exception_ptr failure;
  try {
    work(0);
  } catch (...) {
    failure = std::current_exception();
  }
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

// The text boxes of the looks rendered ahead on several threads, in order, until they have
// rendered the whole budget's worth: a rendering left empty is made where it is assigned,
// which raises there what its rendering raised, as a document opened one box after another
// does.
std::vector<TIndicatorsOverLay::Rendering> RenderAhead(const std::vector<std::shared_ptr<TIndicatorsParameters>>& looks,
                                                       int64_t budgetBytes) {
  std::vector<TIndicatorsOverLay::Rendering> ahead(looks.size());
  const unsigned threads = ThreadsToUse();
  if (looks.size() < kRenderAheadFrom || threads < 2) return ahead;
  std::atomic<size_t> next{0};
  // The memory of the boxes rendered, and of those being rendered at most: claimed before a box
  // is made, so that however many threads render at once, what is rendered ahead stays within
  // the budget.
  std::atomic<int64_t> claimed{0};
  std::atomic<bool> stop{false};
  // False when no more are to be rendered.
  const auto renderOne = [&](size_t i) {
    const int64_t most = TIndicatorsOverLay::RenderedBytesAtMost(*looks[i]);
    if (most > budgetBytes || claimed.fetch_add(most) + most > budgetBytes) return false;
    try {
      ahead[i] = TIndicatorsOverLay::Render(*looks[i]);
    } catch (...) {
      // Rendered again where it is assigned, which raises there.
      return false;
    }
    const int64_t size = ahead[i].Bytes();
    return size <= budgetBytes && claimed.fetch_add(size - most) + size - most <= budgetBytes;
  };
  const auto render = [&](unsigned) {
    for (size_t i = next++; i < looks.size() && !stop; i = next++)
      if (!renderOne(i)) stop = true;
  };
  // The first here, so that the font system is set up by the main thread.
  if (!renderOne(next++)) return ahead;
  OnThreads(threads, render);
  return ahead;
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
// graphics of its own on the surfaces: in a band, those that cross it, in order.
void DrawInBands(const std::vector<TIndicatorsOverLay*>& ready, const OverlaySurfaces& surfaces, unsigned threads) {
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
  std::mutex failing;
  std::exception_ptr failure;
  const auto draw = [&](unsigned t) {
    const Twins& own = twins[t];
    try {
      for (int32_t top = next++ * Graphics::kClipTile; top < height; top = next++ * Graphics::kClipTile) {
        const Graphics::Clip band = own.Back->ClipTo(0, top, width, Graphics::kClipTile);
        if (own.Canvas) own.Canvas->ClipTo(band.X, band.Y, band.Width, band.Height);
        const CanvasArea area{band.X, band.Y, int64_t{band.X} + band.Width, int64_t{band.Y} + band.Height};
        for (TIndicatorsOverLay* overlay : ready) {
          if (!CanvasArea::Of(overlay->FullRect).Crosses(area)) continue;
          overlay->DrawReady(*own.Back);
          if (own.Canvas) overlay->DrawReady(*own.Canvas);
        }
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failing);
      if (!failure) failure = std::current_exception();
      next = height;
    }
  };
  OnThreads(threads, draw);
  if (failure) std::rethrow_exception(failure);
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
      if (overlay.ReadyToDraw()) ready.push_back(&overlay);
    });
  // Boxes beyond the budget of rendered forms together: those let go since they were made
  // ready are rendered again one after another, as they are drawn.
  const auto letGo = [](const TIndicatorsOverLay* overlay) { return (overlay->form == 0 || overlay->form == 1) && !overlay->BoxPicture(); };
  if (std::any_of(ready.begin(), ready.end(), letGo)) {
    for (TIndicatorsOverLay* overlay : ready) overlay->Go(surfaces.BackG, surfaces.CnvG);
    return;
  }
  DrawInBands(ready, surfaces, threads);
}

void PlaceOnCanvas(TAnnoted& doc, TMessage& m, TIndicatorsOverLay& overlay, const OverlaySurfaces& surfaces) {
  const bool movedPi = surfaces.MovePointsOntoCanvas && KeepOnCanvas(Deref(m.Pi), surfaces.CanvasWidth, surfaces.CanvasHeight);
  const bool movedPf = surfaces.MovePointsOntoCanvas && KeepOnCanvas(Deref(m.Pf), surfaces.CanvasWidth, surfaces.CanvasHeight);
  if (movedPi || movedPf) DocumentEdits::DocumentChanged(doc);
  Place(overlay, m);
}

void DrawLayersCrossing(const TAnnoted& doc, const OverlaySurfaces& surfaces, const CanvasArea& area) {
  for (const std::shared_ptr<TLayer>& layer : doc.Layer) {
    if (!Deref(layer).Visible) continue;
    for (const int32_t k : layer->IndexMessages) {
      const TMessage& m = Deref(At(doc.Messages, k));
      if (!m.Exist) continue;
      TIndicatorsOverLay& overlay = Deref(At(Annotate::IndicatorsOverLay, m.IndexIndicatorOverlay));
      if (CanvasArea::Of(overlay.FullRect).Crosses(area)) overlay.Go(surfaces.BackG, surfaces.CnvG);
    }
  }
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
  std::vector<TIndicatorsOverLay::Rendering> ahead = RenderAhead(looks, budgetBytes);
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

int64_t DrawnPixelsAtMost(const TAnnoted& doc, const std::vector<std::shared_ptr<TIndicatorsOverLay>>& overlays,
                          int32_t canvasWidth, int32_t canvasHeight) {
  // Points outside the canvas are moved onto it when drawn, which can only shrink an overlay.
  const auto cut = [](int32_t side, int32_t canvasSide) {
    return int64_t{std::max(0, canvasSide > 0 ? std::min(side, canvasSide) : side)};
  };
  int64_t pixels = 0;
  for (const std::shared_ptr<TLayer>& layer : doc.Layer) {
    if (!Deref(layer).Visible) continue;
    for (const int32_t k : layer->IndexMessages) {
      const TMessage& m = Deref(At(doc.Messages, k));
      if (!m.Exist) continue;
      const TRect& full = Deref(Deref(At(overlays, m.IndexIndicatorOverlay)).FullRect);
      pixels = SaturatingAdd(pixels, cut(full.Width(), canvasWidth) * cut(full.Height(), canvasHeight));
    }
  }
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
