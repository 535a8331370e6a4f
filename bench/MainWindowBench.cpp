// Opening a saved document with a 24-megapixel JPEG and 1,000 or 10,000 annotations (10,000
// also with texts all different) in the main window until its canvas is drawn, and saving it,
// beside Qt decoding the JPEG alone and the JPEG's bytes written to a file; documents whose
// picture is a PNG block,
// opened alone and after another; exporting the canvas as JPEG beside encoding the picture
// alone. Each figure comes from a fresh process, with that process's peak memory.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <sys/resource.h>

#include "Annotate.h"
#include "App.h"
#include "BenchPictures.h"
#include "BinaryStream.h"
#include "DocumentFile.h"
#include "FolderItem.h"
#include "FreshProcess.h"
#include "MW.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "SaveAsJPEGZRK.h"
#include "Startup.h"
#include "TAnnoted.h"
#include "WindowBenchmark.h"
#include "ZizurBasic.h"

namespace {
constexpr int32_t PictureWidth = 6000;
constexpr int32_t PictureHeight = 4000;
constexpr int32_t Layers = 5;
constexpr int SavePairs = 15;

// Words of a sentence different for every annotation, as the texts of a real document are:
// annotations share few of the lines and beginnings of lines their text boxes are made of.
std::string DistinctText(int32_t i) {
  static const char* const words[] = {"river", "north", "bridge", "stone", "window", "garden", "tower", "market",
                                      "old", "red", "the", "left", "corner", "crack", "roof", "wall",
                                      "door", "path", "tree", "sign", "broken", "narrow", "east", "gate",
                                      "water", "light", "arch", "beam", "small", "upper", "line", "edge"};
  uint32_t seed = static_cast<uint32_t>(i) * 2654435761u + 12345u;
  std::string text;
  for (int w = 0; w < 7; ++w) {
    seed = seed * 1664525u + 1013904223u;
    if (w > 0) text += ' ';
    text += words[(seed >> 16) % 32];
  }
  return text;
}

// Annotations spread over the fitted canvas, in a few layers.
void AddAnnotations(TAnnoted& document, int32_t annotations, int32_t canvasWidth, int32_t canvasHeight, bool distinctTexts = false) {
  for (int i = 1; i < Layers; ++i) document.Layer.push_back(TAnnoted::FirstLayer());
  for (int32_t i = 0; i < annotations; ++i) {
    auto m = std::make_shared<TMessage>();
    m->Texte = distinctTexts ? DistinctText(i) : "Annotation " + std::to_string(i) + ", a line of ordinary length";
    m->Pi = std::make_shared<TPt>();
    m->Pi->Set((i * 37) % canvasWidth, (i * 53) % canvasHeight);
    m->Pf = std::make_shared<TPt>();
    m->Pf->Set((i * 71) % canvasWidth, (i * 29) % canvasHeight);
    m->IndexIndicatorsParameters = -1;
    m->IndexIndicatorOverlay = i;
    m->TextSize = 160;
    m->Exist = true;
    document.Messages.push_back(m);
    document.Layer[static_cast<size_t>(i % Layers)]->IndexMessages.push_back(i);
  }
  document.NbrMessages = annotations;
  document.NbrLayers = Layers;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time, user and system, of all the process's threads so far.
double ProcessorMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The processor time the work takes on all the threads it uses.
double ProcessorMilliseconds(const std::function<void()>& work) {
  const double before = ProcessorMilliseconds();
  work();
  return ProcessorMilliseconds() - before;
}

MW& StartProgram() {
  _InitFileTypes();
  _NewAppInstance();
  ZizurBasic::SetLangage();
  MW& window = MW::Instance();
  window.SetWidth(1600);
  window.SetHeight(1000);
  window.DoNew();
  return window;
}

std::string Contents(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

int64_t SizeOf(const std::string& path) { return QFileInfo(QString::fromStdString(path)).size(); }

// Children: "decode <JPEG>" (Qt's decoder alone), "decode-cpu <JPEG>" and "open-cpu <document>"
// (the same measured in processor time of all threads, not in wall time), "write <JPEG> <out>" (its bytes written to a
// file as documents are written), "open <document>", "open-after <document> <earlier>" (with
// another document open before), "save <document> <out>", "encode", "export <document>".
int RunCase(const std::vector<std::string>& arguments) {
  const std::string& what = arguments.at(0);
  const bool processor = what.ends_with("-cpu");
  const auto measure = [processor](const std::function<void()>& work) { return processor ? ProcessorMilliseconds(work) : Milliseconds(work); };
  if (what == "decode" || what == "decode-cpu") {
    const QString path = QString::fromStdString(arguments.at(1));
    QImage image;
    const double ms = measure([&] { image = QImageReader(path).read(); });
    return image.isNull() ? FreshProcess::ReportFailure("decoding failed") : FreshProcess::Report(ms);
  }
  if (what == "write") {
    const std::string bytes = Contents(arguments.at(1));
    if (bytes.empty()) return FreshProcess::ReportFailure("the JPEG could not be read");
    bool ok = false;
    const double ms = Milliseconds([&] {
      const std::shared_ptr<BinaryStream> stream = GetFolderItem(arguments.at(2))->CreateBinaryFile();
      stream->Write(bytes);
      stream->Close();
      ok = true;
    });
    return ok ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("writing failed");
  }
  QTemporaryDir folder;
  if (what == "encode") {
    const auto picture = PhotoLikePicture(PictureWidth, PictureHeight);
    bool ok = false;
    const double ms = Milliseconds([&] { ok = SaveAsJPEGZRK(GetFolderItem(folder.filePath("alone.jpg").toStdString()), picture, 100); });
    return ok ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("encoding failed");
  }
  MW& window = StartProgram();
  const auto document = GetFolderItem(arguments.at(1));
  if (what == "open" || what == "open-cpu" || what == "open-after") {
    if (what == "open-after") window.OpenMetaFile(GetFolderItem(arguments.at(2)));
    // Opening reads, fits, rebuilds the overlays and draws the document once.
    const double ms = measure([&] { window.OpenMetaFile(document); });
    return window.PictureLoaded ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("opening failed");
  }
  window.OpenMetaFile(document);
  if (what == "save") {
    const auto out = GetFolderItem(arguments.at(2));
    const double ms = Milliseconds([&] { window.SaveMetafile(out); });
    return out->Exists() ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("saving failed");
  }
  bool ok = false;
  const double ms = Milliseconds([&] { ok = window.SaveJPG(GetFolderItem(folder.filePath("big.jpg").toStdString())); });
  return ok ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("exporting failed");
}

// A document of the background and that many annotations, saved as the program saves it.
std::string SaveDocument(MW& window, const std::string& path, int32_t annotations, bool distinctTexts = false) {
  AddAnnotations(*Annotate::Annoted, annotations, window.Cnvs.Width(), window.Cnvs.Height(), distinctTexts);
  return DocumentFile::SaveMetafile(GetFolderItem(path)).Succeeded() ? path : std::string();
}
}  // namespace

int Measure(const std::vector<std::string>& arguments) {
  MW& window = StartProgram();
  QTemporaryDir folder;
  // For profiling a case alone: the fixtures stay, and the folder is named.
  if (qEnvironmentVariableIsSet("PLUMARO_BENCH_KEEP")) {
    folder.setAutoRemove(false);
    std::printf("Fixtures kept in %s\n", qPrintable(folder.path()));
  }
  const auto path = [&](const char* name) { return folder.filePath(name).toStdString(); };
  // The photograph (the one named as the argument, or one made), and documents whose picture
  // is a PNG block (a background read from a format other than JPEG or PNG, or a document of
  // an earlier version).
  const auto picture = PhotoLikePicture(PictureWidth, PictureHeight);
  const std::string jpeg = arguments.empty() ? path("photo.jpg") : arguments[0];
  if (arguments.empty() && !SaveAsJPEGZRK(GetFolderItem(jpeg), picture, 92)) return 1;
  std::string documents[2];
  const int32_t counts[2] = {1000, 10000};
  for (int i = 0; i < 2; ++i) {
    window.DoNew();
    if (!window.LoadBacgroundPicture(GetFolderItem(jpeg))) return 1;
    documents[i] = SaveDocument(window, folder.filePath(QString("doc%1.qorv").arg(counts[i])).toStdString(), counts[i]);
    if (documents[i].empty()) return 1;
  }
  window.DoNew();
  if (!window.LoadBacgroundPicture(GetFolderItem(jpeg))) return 1;
  const std::string distinct = SaveDocument(window, path("distinct10000.qorv"), 10000, true);
  if (distinct.empty()) return 1;
  window.DoNew();
  Annotate::ppLoaded = picture;
  window.NewLoadBacgroundPicture();
  const std::string older = SaveDocument(window, path("older.qorv"), 1000);
  const std::string olderToo = SaveDocument(window, path("older-too.qorv"), 10);
  if (older.empty() || olderToo.empty()) return 1;
  const int canvasWidth = window.Cnvs.Width(), canvasHeight = window.Cnvs.Height();
  window.DoNew();

  const QSize size = QImageReader(QString::fromStdString(jpeg)).size();
  std::printf("Documents of a %d x %d JPEG (%.1f MB), canvas %d x %d; each figure in a fresh process, %d pairs alternated (%d for the save), with its peak memory\n",
              size.width(), size.height(), SizeOf(jpeg) / 1e6, canvasWidth, canvasHeight, FreshProcess::Pairs, SavePairs);
  using FreshProcess::Case;
  const FreshProcess::Measure decode = Case({"decode", jpeg});
  for (int i = 0; i < 2; ++i)
    FreshProcess::Print("open with " + std::to_string(counts[i]) + " annotations until drawn", "Qt's decoder alone on the JPEG",
                        FreshProcess::Compare(Case({"open", documents[i]}), decode),
                        counts[i] == 1000 ? "target at most 1.5 x" : "target at most 1.5 x on 8 cores, 2.5 x on 2 (taskset -c 0,1)");
  FreshProcess::Print("processor time of the open with 10,000, all threads", "processor time of the decoding, all threads",
                      FreshProcess::Compare(Case({"open-cpu", documents[1]}), Case({"decode-cpu", jpeg})),
                      "target at most 1,000 ms");
  FreshProcess::Print("the same, each annotation's text its own words", "Qt's decoder alone on the JPEG",
                      FreshProcess::Compare(Case({"open", distinct}), decode));
  // Both sides write a temporary file beside the target, every write checked, then fsync and
  // rename: one such write of a few milliseconds varies most with the disk's other work.
  const FreshProcess::Comparison save = FreshProcess::Compare(Case({"save", documents[0], path("saved.qorv")}),
                                                              Case({"write", jpeg, path("written.jpg")}), SavePairs);
  char saved[128];
  std::snprintf(saved, sizeof saved, "target at most 1.2 x; %.2f MB, %.3f x the JPEG (target at most 1.1 x)", SizeOf(path("saved.qorv")) / 1e6,
                double(SizeOf(path("saved.qorv"))) / double(SizeOf(jpeg)));
  FreshProcess::Print("save it with 1,000 annotations", "writing its JPEG's bytes the same checked way", save, saved);
  std::printf("Documents whose picture is a PNG block (%.1f MB):\n", SizeOf(older) / 1e6);
  FreshProcess::Print("open with 1,000 annotations, another open before", "the same alone",
                      FreshProcess::Compare(Case({"open-after", older, olderToo}), Case({"open", older})), "memory: never two pictures");
  FreshProcess::Print("export the canvas of 1,000 annotations", "encoding the picture alone (JPEG 100)",
                      FreshProcess::Compare(Case({"export", documents[0]}), Case({"encode"})));
  return 0;
}

int main(int argc, char** argv) { return RunWindowBenchmark(argc, argv, RunCase, Measure); }
