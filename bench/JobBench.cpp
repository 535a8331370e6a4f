// The whole job a user does with a photograph: the program started, a 24-megapixel JPEG
// chosen as the background and fitted to a window on a 1920 x 1080 screen, 100 callouts put on
// it, the annotated picture saved as a JPEG. Beside it, in the same run, ImageMagick doing the
// same job (fit, 100 boxes with text and arrows, JPEG out), and the codec floor: djpeg
// decoding at the nearest scale libjpeg offers piped into cjpeg. Every figure is the wall time
// of whole processes, program start included, with their peak memory. A photograph may be
// given as the argument; otherwise one is made.

#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Annotate.h"
#include "App.h"
#include "BenchPictures.h"
#include "DocumentDrawing.h"
#include "DocumentEdits.h"
#include "FolderItem.h"
#include "FreshProcess.h"
#include "MW.h"
#include "SaveAsJPEGZRK.h"
#include "Startup.h"
#include "TAnnoted.h"
#include "TIndicatorsParameters.h"
#include "WindowBenchmark.h"
#include "ZizurBasic.h"

namespace {
constexpr int CalloutCount = 100;
// The window's content on a 1920 x 1080 screen.
constexpr int32_t WindowWidth = 1920;
constexpr int32_t WindowHeight = 1040;
const char* const Convert = "/usr/bin/convert";  // ImageMagick's; others may stand in under that name elsewhere
const char* const Djpeg = "/usr/bin/djpeg";
const char* const Cjpeg = "/usr/bin/cjpeg";
const char* const FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Callout {
  int32_t Xi, Yi, Xf, Yf;
  std::string Text;
};

// Callouts spread over a canvas: the box's centre and the arrow's tip.
std::vector<Callout> Callouts(int32_t width, int32_t height) {
  std::vector<Callout> callouts;
  for (int i = 0; i < CalloutCount; ++i) {
    const int32_t x = 80 + (i * 397) % std::max(1, width - 160), y = 30 + (i * 211) % std::max(1, height - 60);
    callouts.push_back({x, y, std::clamp(x + 60 - i % 120, 0, width), std::clamp(y + 90 - i % 180, 0, height),
                        "Callout " + std::to_string(i) + ": what is seen here"});
  }
  return callouts;
}

// The program's job, in this process: what the user does through the Set background
// picture command, the editor's New annotation and File > Save picture.
// The program started with its window at the bench's size, the photograph set as background;
// nil when it could not be loaded.
MW* WindowWithPhoto(const std::string& photo) {
  _InitFileTypes();
  _NewAppInstance();
  ZizurBasic::SetLangage();
  MW& window = MW::Instance();
  window.SetWidth(WindowWidth);
  window.SetHeight(WindowHeight);
  window.DoNew();
  return window.LoadBacgroundPicture(GetFolderItem(photo)) ? &window : nullptr;
}

int Job(const std::string& photo, const std::string& out) {
  MW* const loaded = WindowWithPhoto(photo);
  if (!loaded) return FreshProcess::ReportFailure("the photograph was not loaded");
  MW& window = *loaded;
  TAnnoted& doc = *Annotate::Annoted;
  for (const Callout& c : Callouts(window.Cnvs.Width(), window.Cnvs.Height())) {
    auto m = std::make_shared<TMessage>();
    m->Texte = c.Text;
    m->Pi = NewPoint(c.Xi, c.Yi);
    m->Pf = NewPoint(c.Xf, c.Yf);
    m->IndexIndicatorsParameters = -1;
    m->TextSize = doc.DefauftIndicatorParameters->TailleTexte;
    m->Justif = doc.DefauftIndicatorParameters->Justify;
    m->Exist = true;
    const int32_t k = DocumentEdits::NewAnnotation(doc, m, 0);
    DocumentDrawing::UpdateOverlay(k, doc.DefauftIndicatorParameters, *doc.Messages[static_cast<size_t>(k)]);
  }
  window.RefreshDrawing();
  if (!window.SaveJPG(GetFolderItem(out))) return FreshProcess::ReportFailure("the picture was not saved");
  return 0;
}

// The fitted size of the photograph in the program's window.
QSize FittedSize(const std::string& photo) {
  MW* const window = WindowWithPhoto(photo);
  if (!window) return {};
  const QSize size(window->Cnvs.Width(), window->Cnvs.Height());
  window->DoNew();
  return size;
}

// ImageMagick's drawing of the same callouts: boxes with their text, arrows with their heads.
std::string MagickDrawing(const std::vector<Callout>& callouts) {
  std::string mvg;
  for (const Callout& c : callouts) {
    const int x0 = c.Xi - 80, y0 = c.Yi - 22, x1 = c.Xi + 80, y1 = c.Yi + 22;
    mvg += "stroke black stroke-width 5 line " + std::to_string(c.Xi) + "," + std::to_string(c.Yi) + " " +
           std::to_string(c.Xf) + "," + std::to_string(c.Yf) + " ";
    mvg += "stroke none fill black polygon " + std::to_string(c.Xf) + "," + std::to_string(c.Yf) + " " +
           std::to_string(c.Xf - 12) + "," + std::to_string(c.Yf - 6) + " " + std::to_string(c.Xf - 12) + "," +
           std::to_string(c.Yf + 6) + " ";
    mvg += "fill '#E2E2E2' stroke '#7F7F7F' stroke-width 1 roundrectangle " + std::to_string(x0) + "," +
           std::to_string(y0) + " " + std::to_string(x1) + "," + std::to_string(y1) + " 8,8 ";
    mvg += "fill black stroke none text " + std::to_string(x0 + 6) + "," + std::to_string(c.Yi + 5) + " '" + c.Text + "' ";
  }
  return mvg;
}

}  // namespace

int Measure(const std::vector<std::string>& arguments) {
  QTemporaryDir folder;
  std::string photo = arguments.empty() ? folder.filePath("photo.jpg").toStdString() : arguments[0];
  if (arguments.empty() && !SaveAsJPEGZRK(GetFolderItem(photo), PhotoLikePicture(6000, 4000), 92)) return 1;
  const QSize size = QImageReader(QString::fromStdString(photo)).size();
  const QSize fitted = FittedSize(photo);
  if (!fitted.isValid()) return 1;
  const std::string out = folder.filePath("out.jpg").toStdString();
  std::printf("The whole job: %d x %d JPEG in, fitted to %d x %d, %d callouts, JPEG (quality 100) out; whole processes, %d pairs alternated\n",
              size.width(), size.height(), fitted.width(), fitted.height(), CalloutCount, FreshProcess::Pairs);

  const FreshProcess::Measure plumaro = FreshProcess::Pipeline({FreshProcess::CaseCommand({"job", photo, out})});
  bool ok = true, compared = false;
  if (FreshProcess::Installed(Djpeg) && FreshProcess::Installed(Cjpeg)) {
    // The smallest of libjpeg's scales (eighths) that still covers the fitted size.
    int eighths = 1;
    while (eighths < 8 && size.width() * eighths / 8 < fitted.width()) ++eighths;
    const std::string scale = std::to_string(eighths) + "/8";
    const FreshProcess::Comparison floor = FreshProcess::Compare(
        plumaro, FreshProcess::Pipeline({{Djpeg, "-scale", scale, photo}, {Cjpeg, "-quality", "100", "-outfile", out}}));
    FreshProcess::Print("Plumaro", "codec floor: djpeg -scale " + scale + " | cjpeg", floor, "target at most 3 x");
    ok = floor.Subject.Ok;
    compared = true;
  } else {
    std::printf("  codec floor: skipped, djpeg and cjpeg are not installed (libjpeg-turbo-progs)\n");
  }
  if (FreshProcess::Installed(Convert)) {
    const std::string geometry = std::to_string(fitted.width()) + "x" + std::to_string(fitted.height()) + "!";
    const FreshProcess::Comparison magick = FreshProcess::Compare(
        plumaro, FreshProcess::Pipeline({{Convert, photo, "-resize", geometry, "-font", FontFile, "-pointsize", "12", "-draw",
                                          MagickDrawing(Callouts(fitted.width(), fitted.height())), "-quality", "100", out}}));
    char memory[96];
    std::snprintf(memory, sizeof memory, "%.2f x the memory (target at most 1 x the memory)", magick.Subject.PeakMB / magick.Reference.PeakMB);
    FreshProcess::Print("Plumaro", "ImageMagick convert", magick, memory);
    ok = ok && magick.Subject.Ok;
    compared = true;
  } else {
    std::printf("  ImageMagick: skipped, %s is not installed\n", Convert);
  }
  if (!compared) {
    const FreshProcess::Figure alone = FreshProcess::Repeat(plumaro, FreshProcess::Pairs);
    FreshProcess::Print("Plumaro", alone);
    ok = alone.Ok;
  }
  return ok ? 0 : 1;
}

int main(int argc, char** argv) { return RunWindowBenchmark(argc, argv, [](const std::vector<std::string>& c) { return Job(c.at(1), c.at(2)); }, Measure); }
