// A full redraw of a 1920 x 1080 canvas over an opaque picture, as the main window makes it
// (the backdrop cleared, the picture and every layer drawn into it, the canvas given its
// pixels) holding 100 and 1,000 annotations of mixed styles, and 100 annotations whose arrows
// cross the canvas, beside the same redraw without annotations: the annotations' own cost is
// the difference. Each figure comes from a fresh process, with its peak memory: the
// first redraw with new overlays (as right after opening a document, or when every look has
// changed) and a redraw of the canvas as it repaints (overlays kept from the previous one).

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
#include "FreshProcess.h"
#include "Picture.h"
#include "ProcessSetUp.h"
#include "SystemFont.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"

namespace {
constexpr int32_t CanvasWidth = 1920;
constexpr int32_t CanvasHeight = 1080;
constexpr int32_t Layers = 4;
constexpr int Runs = 20;
constexpr int FreshRuns = 7;

uint32_t seed = 12345;
int32_t Random(int32_t below) {
  seed = seed * 1664525u + 1013904223u;
  return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(below));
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

// Mixed: end points near each other, anywhere. Long: each arrow crosses most of the canvas,
// from near one corner to near the opposite one.
enum class Layout { Mixed, Long };

std::shared_ptr<TAnnoted> Document(int32_t annotations, Layout layout) {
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
    if (layout == Layout::Long) {
      const bool left = i % 2 == 0;
      m->Pi->Set(left ? 120 + Random(200) : CanvasWidth - 120 - Random(200), 80 + Random(200));
      m->Pf->Set(left ? CanvasWidth - 20 - Random(200) : 20 + Random(200), CanvasHeight - 20 - Random(200));
    } else {
      m->Pf->Set(std::clamp(m->Pi->x + Random(500) - 250, 0, CanvasWidth), std::clamp(m->Pi->y + Random(400) - 200, 0, CanvasHeight));
    }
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
  std::shared_ptr<Picture> Background = PhotoLikePicture(CanvasWidth, CanvasHeight);  // opaque: no mask
};

void DrawBackground(Canvas& c) {
  Graphics& g = *c.Back->Graphics();
  g.ForeColor = RGB(255, 255, 255);
  g.FillRect(0, 0, CanvasWidth, CanvasHeight);
  g.DrawPicture(c.Background, 0, 0);
}

// As the main window redraws over an opaque picture: the picture and the layers are drawn into
// the backdrop alone, and the canvas takes its pixels.
void Redraw(Canvas& c, const OverlaySurfaces& surfaces) {
  DrawBackground(c);
  OverlaySurfaces backdropOnly = surfaces;
  backdropOnly.CnvG = nullptr;
  DocumentDrawing::DrawLayers(backdropOnly);
  surfaces.CnvG->DrawPicture(c.Back, 0, 0);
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

// A child: "first" or "redraw", the number of annotations, "mixed" or "long".
int RunCase(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3) return FreshProcess::ReportFailure("expected: first|redraw <annotations> mixed|long");
  const bool first = arguments[0] == "first";
  const int32_t annotations = std::atoi(arguments[1].c_str());
  const Layout layout = arguments[2] == "long" ? Layout::Long : Layout::Mixed;
  Canvas canvas;
  OverlaySurfaces surfaces{canvas.Back->Graphics(), canvas.Screen->Graphics(), CanvasWidth, CanvasHeight, {}};
  Annotate::Annoted = Document(annotations, layout);
  // The fonts are loaded, as in a program that shows its windows.
  canvas.Back->Graphics()->StringWidth("Warm");
  double ms = 0;
  if (first) {
    DrawBackground(canvas);
    const auto start = std::chrono::steady_clock::now();
    Redraw(canvas, surfaces);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  } else {
    ms = MillisecondsPerRun([&] { Redraw(canvas, surfaces); });
  }
  return FreshProcess::Report(ms);
}

// The first draw alone; the redraw beside the background's, with the memory the annotations
// take above it.
void PrintFigures(const std::string& what, int32_t annotations, const char* layout) {
  const std::string count = std::to_string(annotations);
  FreshProcess::Print(what + ": first draw", FreshProcess::Run({"first", count, layout}, FreshRuns));
  const FreshProcess::Comparison redraw =
      FreshProcess::Compare(FreshProcess::Case({"redraw", count, layout}), FreshProcess::Case({"redraw", "0", "mixed"}));
  char above[64] = "";
  if (redraw.Ok()) std::snprintf(above, sizeof above, "%.0f MB above the background", redraw.Subject.PeakMB - redraw.Reference.PeakMB);
  FreshProcess::Print(what + ": redraw", "the background alone", redraw, above);
}
}  // namespace

int main(int argc, char** argv) {
  SetUpProgramProcess();  // as the program does
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  SetSystemFontFamily("DejaVu Sans");
  if (FreshProcess::IsChild(argc, argv)) return RunCase(FreshProcess::CaseArguments(argc, argv));

  std::printf("Full redraw of a %d x %d canvas; each figure in a fresh process (first draws %d runs, redraws %d pairs alternated with the background's), with that process's peak memory\n",
              CanvasWidth, CanvasHeight, FreshRuns, FreshProcess::Pairs);
  PrintFigures("100 annotations, mixed", 100, "mixed");
  PrintFigures("1,000 annotations, mixed", 1000, "mixed");
  PrintFigures("100 annotations, long arrows", 100, "long");
  std::printf("  targets: 100 annotations redrawn within 16 ms; 100 long arrows under 100 MB above the background\n");
  return 0;
}
