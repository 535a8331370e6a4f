// Opening pictures far larger than they are shown, as a background in the main window on a
// 1920 x 1080 screen, through to the first drawing of the document: photographs beyond the
// pixel budget beside `djpeg -scale M/8` decoding them to the size the decoder scales them to
// (the two alternated, in fresh processes), and a PDF page whose media box is 14400 points a side
// beside an ordinary page 842 points a side, opened, and saved in a document. Every figure comes
// from a fresh process, with its peak memory above the empty program's.
//
//   bench_bigpicture [photo.jpg]   (without one, two 12000 x 10000 JPEGs made here: a smooth
//                                   picture, as a photograph enlarged is, and a detailed one)

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "Annotate.h"
#include "FolderItem.h"
#include "FreshProcess.h"
#include "ImageFile.h"
#include "MW.h"
#include "PicLoader.h"
#include "Picture.h"
#include "PluginHost.h"
#include "Startup.h"
#include "TAnnoted.h"
#include "WindowBenchmark.h"
#include "ZizurBasic.h"

namespace {
constexpr int kRuns = 3;

// A one-page PDF of a page `side` points square, filled green, written byte by byte.
std::string SquarePagePdf(int side) {
  const std::string content = "0 0.6 0 rg 0 0 " + std::to_string(side) + " " + std::to_string(side) + " re f";
  const std::vector<std::string> objects = {
      "<</Type/Catalog/Pages 2 0 R>>",
      "<</Type/Pages/Kids[3 0 R]/Count 1>>",
      "<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + std::to_string(side) + " " + std::to_string(side) + "]/Contents 4 0 R>>",
      "<</Length " + std::to_string(content.size()) + ">>stream\n" + content + "\nendstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj" + objects[i] + "endobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer<</Size " + std::to_string(objects.size() + 1) + "/Root 1 0 R>>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// A 12000 x 10000 JPEG of the kind asked for, made once and kept in `folder` for later runs:
// smooth shading with a grain of a pixel or two, as a photograph enlarged is, or shading under a
// strong grain and fine stripes, which leave the decoder far more to do.
std::string BigJpeg(const QString& folder, bool detailed) {
  const QString path = QDir(folder).filePath(detailed ? "big-detailed.jpg" : "big-smooth.jpg");
  if (QFile::exists(path)) return path.toStdString();
  constexpr int kWidth = 12000, kHeight = 10000;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  uint32_t noise = 12345;
  const int grain = detailed ? 48 : 3;
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int n = static_cast<int>(noise >> 24) % grain - grain / 2;
      const int stripes = detailed ? ((x / 3 + y / 5) % 2) * 24 : 0;
      const auto shade = [n, stripes](double v) { return std::clamp(static_cast<int>(v) + n + stripes, 0, 255); };
      line[x] = qRgb(shade(128 + 100 * std::sin(x / 1700.0)), shade(128 + 90 * std::cos(y / 1300.0)),
                     shade(110 + 80 * std::sin((x + y) / 2500.0)));
    }
  }
  QDir().mkpath(folder);
  QImageWriter writer(path + ".part", "jpeg");
  writer.setQuality(90);
  if (!writer.write(image) || !QFile::rename(path + ".part", path)) return {};
  return path.toStdString();
}

void Write(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Children: "empty" sets the program up and stops; "background <file>" loads the file as the
// background, through to the document's first drawing; "save <file> <document>" does so, then
// times saving the document. The note tells the fitted size.
int RunCase(const std::vector<std::string>& arguments) {
  qputenv("PLUMARO_PLUGINS", PLUMARO_PLUGIN_DIR);
  RuntimeInitExternalClasses();
  PicLoader::BindPluginEntrypoints(RuntimeLookupPluginEntrypoint);
  _InitFileTypes();
  _NewAppInstance();
  ZizurBasic::SetLangage();
  MW& window = MW::Instance();
  window.SetWidth(1920);
  window.SetHeight(1080);
  window.DoNew();
  // As the program does: the document outlives the plug-ins, which go with the application.
  std::atexit(Annotate::KeepDocumentAtExit);
  if (arguments.at(0) == "empty") return FreshProcess::Report(0, "empty");
  auto start = std::chrono::steady_clock::now();
  const bool loaded = window.LoadBacgroundPicture(GetFolderItem(arguments.at(1)));
  double ms = Since(start);
  if (!loaded || !window.PictureLoaded) return FreshProcess::ReportFailure("not loaded");
  const std::string fitted =
      std::to_string(Annotate::Annoted->APicture->Width()) + " " + std::to_string(Annotate::Annoted->APicture->Height());
  if (arguments.at(0) == "save") {
    start = std::chrono::steady_clock::now();
    window.SaveMetafile(GetFolderItem(arguments.at(2)));
    ms = Since(start);
    if (!Annotate::Annoted->Saved) return FreshProcess::ReportFailure("not saved");
  }
  return FreshProcess::Report(ms, fitted);
}

// The scale M/8 that the JPEG decoder takes to decode a picture to at least the fitted size:
// the least eighth not below the ratio.
int Eighths(QSize full, int fittedWidth, int fittedHeight) {
  const double ratio = std::min(double(full.width()) / fittedWidth, double(full.height()) / fittedHeight);
  return std::clamp(static_cast<int>(std::ceil(8 / ratio)), 1, 8);
}

void Photograph(const std::string& jpeg, double emptyMB) {
  const QSize full = ImageFile::Size(QString::fromStdString(jpeg), 0, "jpeg");
  // One opening first, to learn the size it is fitted to and so what djpeg is to decode.
  const FreshProcess::Figure first = FreshProcess::Run({"background", jpeg}, 1);
  int fittedWidth = 0, fittedHeight = 0;
  if (!first.Ok || std::sscanf(first.Note.c_str(), "%d %d", &fittedWidth, &fittedHeight) != 2) {
    std::printf("  the photograph failed to open\n");
    return;
  }
  const std::string scale = std::to_string(Eighths(full, fittedWidth, fittedHeight)) + "/8";
  const FreshProcess::Comparison opening = FreshProcess::Compare(FreshProcess::Case({"background", jpeg}),
                                                                 FreshProcess::Pipeline({{"djpeg", "-scale", scale, jpeg}}));
  char what[120], note[120];
  std::snprintf(what, sizeof what, "%d x %d JPEG (%.0f MP) opened and fitted to %d x %d", full.width(), full.height(),
                double(full.width()) * full.height() / 1e6, fittedWidth, fittedHeight);
  std::snprintf(note, sizeof note, "target <= 1.3 x; peak %.0f MB above the empty program (target < 150)",
                opening.Subject.PeakMB - emptyMB);
  std::printf("\n");
  FreshProcess::Print(what, "djpeg -scale " + scale, opening, note);
}

void Page(const char* what, const std::vector<std::string>& arguments, double emptyMB) {
  const FreshProcess::Figure figure = FreshProcess::Run(arguments, kRuns);
  if (!figure.Ok) std::printf("  %-44s failed\n", what);
  else std::printf("  %-44s %8.1f ms   peak %5.0f MB above empty   (fitted %s)\n", what, figure.Milliseconds, figure.PeakMB - emptyMB, figure.Note.c_str());
}
}  // namespace

int Measure(const std::vector<std::string>& arguments) {
  const FreshProcess::Figure empty = FreshProcess::Run({"empty"}, kRuns);
  if (!empty.Ok) return 1;
  std::printf("The empty program (main window on a 1920 x 1080 screen): peak %.0f MB\n", empty.PeakMB);
  if (!arguments.empty()) {
    Photograph(arguments[0], empty.PeakMB);
  } else {
    const QString cache = QDir::temp().filePath("plumaro-bench");
    for (const bool detailed : {false, true}) {
      const std::string jpeg = BigJpeg(cache, detailed);
      std::printf("\n%s picture, %s:", detailed ? "A detailed" : "A smooth", jpeg.c_str());
      if (jpeg.empty()) std::printf(" could not be made\n");
      else Photograph(jpeg, empty.PeakMB);
    }
  }

  QTemporaryDir folder;
  const auto path = [&folder](const char* name) { return folder.filePath(name).toStdString(); };
  const std::string huge = SquarePagePdf(14400);
  Write(folder.filePath("huge.pdf"), huge);
  Write(folder.filePath("ordinary.pdf"), SquarePagePdf(842));
  std::printf("\nPDF pages as a background (best of %d); the huge page's file is %zu bytes:\n", kRuns, huge.size());
  Page("842 x 842 points, opened", {"background", path("ordinary.pdf")}, empty.PeakMB);
  Page("14400 x 14400 points, opened", {"background", path("huge.pdf")}, empty.PeakMB);
  Page("842 x 842 points, saved once opened", {"save", path("ordinary.pdf"), path("ordinary.qorv")}, empty.PeakMB);
  Page("14400 x 14400 points, saved once opened", {"save", path("huge.pdf"), path("huge.qorv")}, empty.PeakMB);
  std::printf("  target: the huge page costs what an ordinary page costs to open; saving it is bounded\n");
  return 0;
}

int main(int argc, char** argv) { return RunWindowBenchmark(argc, argv, RunCase, Measure); }
