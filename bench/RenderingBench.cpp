// A full redraw of a 1920 x 1080 canvas (clear, background picture into backdrop and canvas,
// every layer) holding 100 and 1,000 annotations of mixed styles, beside the same redraw
// without annotations: the annotations' own cost is the difference. Measured twice: a redraw
// of the canvas as it repaints (overlays kept from the previous redraw) and a first redraw
// with new overlays (as right after opening a document, or when every look has changed).

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Annotate.h"
#include "DocumentDrawing.h"
#include "Graphics.h"
#include "BenchPictures.h"
#include "Picture.h"
#include "PictureMemory.h"
#include "SystemFont.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"

namespace {
constexpr int32_t CanvasWidth = 1920;
constexpr int32_t CanvasHeight = 1080;
constexpr int32_t Layers = 4;
int Runs = 20;

uint32_t seed = 12345;
int32_t Random(int32_t below) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(below));
}

std::shared_ptr<Picture> MaskedBackground() {
  auto picture = PhotoLikePicture(CanvasWidth, CanvasHeight);
  picture->Mask();  // a loaded background always has a mask
  return picture;
}

std::shared_ptr<TIndicatorsParameters> Style(int32_t i) {
  auto font = std::make_shared<TFont>();
  font->Init();
  font->Size = 10 + 4 * (i % 4);
  font->Bold = i % 2 == 1;
  auto style = std::make_shared<TIndicatorsParameters>();
  style->Init(nullptr, font);
  style->form = i % 3 == 2 ? 1 : 0;
  style->WithArrow = i % 5 != 4;
  style->CornerRadius = 4 * i;
  style->Margin = 2 + i;
  style->Justify = i % 4;
  style->TailleTexte = 120 + 30 * (i % 4);
  style->ArrowColor = RGB(200, 40 * i, 0);
  return style;
}

const char* const Texts[] = {
    "Left knee",
    "Crack in the wall, to be checked before winter",
    "Station 4: water sample taken at 10:32, cloudy, slightly acid",
    "The quick brown fox jumps over the lazy dog.\nSecond paragraph here.",
    "A",
    "Very-long-hyphenated-words-make-the-layout-break-hard",
};

std::shared_ptr<TAnnoted> Document(int32_t annotations) {
  auto doc = std::make_shared<TAnnoted>();
  doc->DefauftIndicatorParameters = Style(0);
  for (int32_t i = 1; i < 6; ++i) doc->ExtraIndicatorParameters.push_back(Style(i));
  doc->NbrExtraIndicatorParameters = 5;
  for (int32_t i = 0; i < Layers; ++i) {
    doc->Layer.push_back(std::make_shared<TLayer>());
    doc->Layer.back()->Visible = true;
  }
  doc->NbrLayers = Layers;
  Annotate::IndicatorsOverLay.clear();
  for (int32_t i = 0; i < annotations; ++i) {
    auto m = std::make_shared<TMessage>();
    m->Texte = Texts[Random(6)];
    m->Pi = std::make_shared<TPt>();
    m->Pi->Set(100 + Random(CanvasWidth - 200), 60 + Random(CanvasHeight - 120));
    m->Pf = std::make_shared<TPt>();
    m->Pf->Set(std::clamp(m->Pi->x + Random(500) - 250, 0, CanvasWidth), std::clamp(m->Pi->y + Random(400) - 200, 0, CanvasHeight));
    m->IndexIndicatorsParameters = Random(6) - 1;
    m->IndexIndicatorOverlay = i;
    const auto& style = m->IndexIndicatorsParameters < 0 ? doc->DefauftIndicatorParameters
                                                          : doc->ExtraIndicatorParameters[m->IndexIndicatorsParameters];
    m->TextSize = style->TailleTexte;
    m->Justif = Random(4);
    m->SizeCar = Random(3) == 0 ? 0 : 10 + Random(12);
    m->Bold = Random(2) == 1;
    m->Form = style->form;
    m->Exist = true;
    doc->Messages.push_back(m);
    doc->Layer[static_cast<size_t>(i % Layers)]->IndexMessages.push_back(i);
    Annotate::IndicatorsOverLay.push_back(std::make_shared<TIndicatorsOverLay>());
  }
  doc->NbrMessages = annotations;
  return doc;
}

struct Canvas {
  std::shared_ptr<Picture> Back = std::make_shared<Picture>(CanvasWidth, CanvasHeight);
  std::shared_ptr<Picture> Screen = std::make_shared<Picture>(CanvasWidth, CanvasHeight);
  std::shared_ptr<Picture> Background = MaskedBackground();
};

void DrawBackground(Canvas& c) {
  for (const auto& surface : {c.Back, c.Screen}) {
    Graphics& g = *surface->Graphics();
    g.ForeColor = RGB(255, 255, 255);
    g.FillRect(0, 0, CanvasWidth, CanvasHeight);
    g.DrawPicture(c.Background, 0, 0);
  }
}

void NewOverlays() {
  for (auto& overlay : Annotate::IndicatorsOverLay) overlay = std::make_shared<TIndicatorsOverLay>();
}

void Redraw(Canvas& c, const OverlaySurfaces& surfaces) {
  DrawBackground(c);
  for (const auto& layer : Annotate::Annoted->Layer) DocumentDrawing::DrawLayer(*layer, surfaces);
}

double MillisecondsPerRun(const std::function<void()>& run) {
  run();  // warm caches and fonts
  std::vector<double> times;
  for (int i = 0; i < Runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  KeepPictureMemoryForReuse();  // as the program does
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  SetSystemFontFamily("DejaVu Sans");
  // For profiling: one annotation count, a few runs.
  std::vector<int32_t> counts = {100, 1000};
  if (argc > 1) {
    counts = {std::atoi(argv[1])};
    Runs = 3;
  }
  Canvas canvas;
  OverlaySurfaces surfaces{canvas.Back->Graphics(), canvas.Screen->Graphics(), CanvasWidth, CanvasHeight, {}};
  const double background = MillisecondsPerRun([&] { DrawBackground(canvas); });
  std::printf("Full redraw of a %d x %d canvas, median of %d runs\n", CanvasWidth, CanvasHeight, Runs);
  std::printf("  background alone:   %8.2f ms\n", background);
  for (const int32_t annotations : counts) {
    Annotate::Annoted = Document(annotations);
    const double again = MillisecondsPerRun([&] { Redraw(canvas, surfaces); });
    const double first = MillisecondsPerRun([&] {
      NewOverlays();
      Redraw(canvas, surfaces);
    });
    for (const auto& [what, ms] : {std::pair{"redraw", again}, std::pair{"first redraw", first}})
      std::printf("  %5d annotations, %-12s %8.2f ms  (%.1f x the background; %.3f ms per annotation)\n", annotations,
                  what, ms, ms / background, (ms - background) / annotations);
  }
  Annotate::Annoted = nullptr;
  Annotate::IndicatorsOverLay.clear();
  return 0;
}
