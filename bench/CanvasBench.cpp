// What a user waits for on the main window's canvas once a document is shown: a repaint of the
// canvas, a mouse move over it (marking end points or not), and a drag event moving an end
// point, each with the repaint it causes. A 1920 x 1080 canvas with 1,000 annotations, and the
// mouse moves per second over a 24-megapixel picture against a 640 x 480 one, each with 100
// annotations; and a drag over a 24-megapixel picture on a screen of scale 2, whose canvas has
// four times the pixels, against the same on a screen of scale 1. Each figure comes from a
// fresh process, with that process's peak memory.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Annotate.h"
#include "App.h"
#include "BenchPictures.h"
#include "FreshProcess.h"
#include "MW.h"
#include "Picture.h"
#include "Startup.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "WindowBenchmark.h"
#include "ZizurBasic.h"

namespace {
constexpr int32_t Layers = 4;
constexpr int Runs = 7;

// Annotations spread over the canvas in a few layers, every arrow of ordinary length.
void AddAnnotations(TAnnoted& document, int32_t annotations, int32_t width, int32_t height) {
  for (int i = 1; i < Layers; ++i) document.Layer.push_back(TAnnoted::FirstLayer());
  for (int32_t i = 0; i < annotations; ++i) {
    auto m = std::make_shared<TMessage>();
    m->Texte = "Annotation " + std::to_string(i) + ", a line of ordinary length";
    const int32_t x = (i * 397) % width, y = (i * 211) % height;
    m->Pi = NewPoint(x, y);
    m->Pf = NewPoint((x + 40 + i % 90) % width, (y + 70 + i % 50) % height);
    m->IndexIndicatorsParameters = -1;
    m->IndexIndicatorOverlay = i;
    m->TextSize = 160;
    m->SizeCar = 12;
    m->Exist = true;
    document.Messages.push_back(m);
    document.Layer[static_cast<size_t>(i % Layers)]->IndexMessages.push_back(i);
  }
  document.NbrMessages = annotations;
  document.NbrLayers = Layers;
}

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The window of that content size showing a picture of that size with the annotations.
MW& ShowDocument(int32_t annotations, int32_t pictureWidth, int32_t pictureHeight, int32_t windowWidth, int32_t windowHeight) {
  _InitFileTypes();
  _NewAppInstance();
  ZizurBasic::SetLangage();
  MW& window = MW::Instance();
  window.SetWidth(windowWidth);
  window.SetHeight(windowHeight);
  window.DoNew();
  window.Show();
  Annotate::ppLoaded = PhotoLikePicture(pictureWidth, pictureHeight);
  window.NewLoadBacgroundPicture();
  AddAnnotations(*Annotate::Annoted, annotations, window.Cnvs.Width(), window.Cnvs.Height());
  window.ShowDocument();
  QApplication::processEvents();
  return window;
}

// A mouse event and the repaint it causes. Events go to the window as the system sends them:
// the offscreen platform places a move given to a widget at its origin on a screen that Qt
// scales.
void Settle() { QApplication::processEvents(); }
QWindow* WindowOf(QWidget* canvas) { return canvas->window()->windowHandle(); }
QPoint InWindow(QWidget* canvas, QPoint at) { return canvas->mapTo(canvas->window(), at); }
void MoveTo(QWidget* canvas, QPoint at) {
  QTest::mouseMove(WindowOf(canvas), InWindow(canvas, at));
  Settle();
}

// Sweeps the canvas along 10 rows in steps of a few pixels: some moves come near end points,
// most do not. The time per move.
double Sweep(MW& window) {
  QWidget* canvas = window.Cnvs.Widget();
  constexpr int Rows = 10, MovesInARow = 60;
  const auto start = Clock::now();
  for (int row = 0; row < Rows; ++row)
    for (int i = 0; i < MovesInARow; ++i)
      MoveTo(canvas, QPoint(window.Cnvs.Width() / 4 + 3 * i, (2 * row + 1) * window.Cnvs.Height() / (2 * Rows)));
  return Since(start) / (Rows * MovesInARow);
}

QPoint Tip(int32_t k) {
  const TIndicatorsOverLay& overlay = *Annotate::IndicatorsOverLay.at(static_cast<size_t>(k));
  return QPoint(overlay.Pf->x, overlay.Pf->y);
}

// Children: "<case> <annotations> <picture width> <picture height> <window width> <window height>".
int RunCase(const std::vector<std::string>& arguments) {
  const std::string& what = arguments.at(0);
  const int32_t annotations = std::atoi(arguments.at(1).c_str());
  MW& window = ShowDocument(annotations, std::atoi(arguments.at(2).c_str()), std::atoi(arguments.at(3).c_str()),
                            std::atoi(arguments.at(4).c_str()), std::atoi(arguments.at(5).c_str()));
  QWidget* canvas = window.Cnvs.Widget();
  constexpr int Events = 200;
  if (what == "repaint") {
    const auto start = Clock::now();
    for (int i = 0; i < Events; ++i) canvas->repaint();
    return FreshProcess::Report(Since(start) / Events);
  }
  if (what == "sweep") return FreshProcess::Report(Sweep(window));
  if (what == "hover") {
    // Every move takes the marker from one end point to another.
    const QPoint a = Tip(annotations / 3), b = Tip(2 * annotations / 3);
    const auto start = Clock::now();
    for (int i = 0; i < Events; ++i) MoveTo(canvas, i % 2 ? a : b);
    if (!window.PSelected) return FreshProcess::ReportFailure("no end point marked");
    return FreshProcess::Report(Since(start) / Events);
  }
  // "drag": an arrow tip dragged round a circle.
  const QPoint from = Tip(annotations / 2);
  MoveTo(canvas, from);
  if (!window.PSelected) return FreshProcess::ReportFailure("no end point to drag");
  QTest::mousePress(WindowOf(canvas), Qt::LeftButton, {}, InWindow(canvas, from));
  const auto start = Clock::now();
  for (int i = 1; i <= Events; ++i) {
    const double turn = 6.283185307 * i / 100;
    MoveTo(canvas, from + QPoint(static_cast<int>(40 * std::sin(turn)), static_cast<int>(40 - 40 * std::cos(turn))));
  }
  const double perEvent = Since(start) / Events;
  QTest::mouseRelease(WindowOf(canvas), Qt::LeftButton, {}, InWindow(canvas, from));
  return FreshProcess::Report(perEvent);
}

FreshProcess::Measure Case(const std::string& what, int annotations, int pw, int ph, int ww, int wh) {
  return FreshProcess::Case({what, std::to_string(annotations), std::to_string(pw), std::to_string(ph), std::to_string(ww),
                             std::to_string(wh)});
}

// The case on a screen of that scale, which Qt reads when the child starts.
FreshProcess::Measure AtScale(const char* scale, FreshProcess::Measure measure) {
  return [scale, measure] {
    qputenv("QT_SCALE_FACTOR", scale);
    const FreshProcess::Figure figure = measure();
    qunsetenv("QT_SCALE_FACTOR");
    return figure;
  };
}

FreshProcess::Figure Run(const std::string& what, int annotations, int pw, int ph, int ww, int wh) {
  return FreshProcess::Repeat(Case(what, annotations, pw, ph, ww, wh), Runs);
}
}  // namespace

int Measure(const std::vector<std::string>&) {
  std::printf("Canvas of 1920 x 1080 with 1,000 annotations; per event, its repaint included; each figure in a fresh process (%d runs), with its peak memory\n", Runs);
  using FreshProcess::Print;
  // A window whose canvas area holds a 1920 x 1080 picture at its own size.
  const int full[] = {1920, 1080, 1980, 1180};
  Print("repaint of the canvas", Run("repaint", 1000, full[0], full[1], full[2], full[3]), "target < 2 ms");
  Print("mouse move, sweeping the canvas", Run("sweep", 1000, full[0], full[1], full[2], full[3]), "target < 5 ms");
  Print("mouse move, the marker going to another end point", Run("hover", 1000, full[0], full[1], full[2], full[3]), "target < 5 ms");
  Print("drag event", Run("drag", 1000, full[0], full[1], full[2], full[3]), "target < 5 ms");

  std::printf("Mouse moves sweeping the canvas of a 1600 x 1000 window, 100 annotations, %d pairs alternated\n", FreshProcess::Pairs);
  const FreshProcess::Comparison sweeps =
      FreshProcess::Compare(Case("sweep", 100, 6000, 4000, 1600, 1000), Case("sweep", 100, 640, 480, 1600, 1000));
  char rates[96] = "";
  if (sweeps.Ok())
    std::snprintf(rates, sizeof rates, "the time per move; medians %d and %d moves/s",
                  static_cast<int>(1000.0 / sweeps.Subject.MedianMilliseconds), static_cast<int>(1000.0 / sweeps.Reference.MedianMilliseconds));
  Print("over a 24-megapixel picture (6000 x 4000)", "over a 640 x 480 picture", sweeps, rates);

  std::printf("Drag events over a 24-megapixel picture (6000 x 4000) in a 1980 x 1180 window, 1,000 annotations, on screens of "
              "scale 2 and 1, %d pairs alternated\n", FreshProcess::Pairs);
  const auto drag = [&full](const char* scale) { return AtScale(scale, Case("drag", 1000, 6000, 4000, full[2], full[3])); };
  Print("drag event at scale 2", "drag event at scale 1", FreshProcess::Compare(drag("2"), drag("1")), "target < 16.7 ms at scale 2");
  return 0;
}

int main(int argc, char** argv) { return RunWindowBenchmark(argc, argv, RunCase, Measure); }
