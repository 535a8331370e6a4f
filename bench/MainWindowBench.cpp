// Opening a saved document with a 24-megapixel picture and 1,000 or 10,000 annotations in the
// main window until its canvas is drawn, and exporting the canvas as JPEG, beside decoding
// and encoding that picture alone: the main window's own cost is the difference. Each figure
// comes from a fresh process, with that process's peak memory.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "Annotate.h"
#include "App.h"
#include "BenchPictures.h"
#include "DocumentFile.h"
#include "FolderItem.h"
#include "FreshProcess.h"
#include "MW.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "PictureMemory.h"
#include "SaveAsJPEGZRK.h"
#include "Startup.h"
#include "SystemFont.h"
#include "TAnnoted.h"
#include "ZizurBasic.h"

namespace {
constexpr int32_t PictureWidth = 6000;
constexpr int32_t PictureHeight = 4000;
constexpr int32_t Layers = 5;
constexpr int Runs = 3;

// Annotations spread over the fitted canvas, in a few layers.
void AddAnnotations(TAnnoted& document, int32_t annotations, int32_t canvasWidth, int32_t canvasHeight) {
  for (int i = 1; i < Layers; ++i) document.Layer.push_back(TAnnoted::FirstLayer());
  for (int32_t i = 0; i < annotations; ++i) {
    auto m = std::make_shared<TMessage>();
    m->Texte = "Annotation " + std::to_string(i) + ", a line of ordinary length";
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

// Children: "decode <picture block>", "encode", "open <document>", "export <document>".
int RunCase(const std::vector<std::string>& arguments) {
  const std::string& what = arguments.at(0);
  if (what == "decode") {
    const std::string bytes = Contents(arguments.at(1));
    std::shared_ptr<Picture> picture;
    const double ms = Milliseconds([&] { picture = BinaryStringtoPictureZRK(bytes); });
    return picture ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("decoding failed");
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
  if (what == "open") {
    // Opening reads, fits, rebuilds the overlays and draws the document once.
    const double ms = Milliseconds([&] { window.OpenMetaFile(document); });
    return window.PictureLoaded ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("opening failed");
  }
  window.OpenMetaFile(document);
  bool ok = false;
  const double ms = Milliseconds([&] { ok = window.SaveJPG(GetFolderItem(folder.filePath("big.jpg").toStdString())); });
  return ok ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("exporting failed");
}

void Print(const char* what, const FreshProcess::Figure& figure, const char* target = "") {
  if (!figure.Ok) std::printf("  %-44s failed\n", what);
  else std::printf("  %-44s %8.1f ms   peak %6.0f MB   %s\n", what, figure.Milliseconds, figure.PeakMB, target);
}
}  // namespace

int main(int argc, char** argv) {
  KeepPictureMemoryForReuse();  // as the program does
  QApplication application(argc, argv);
  SetSystemFontFamily("DejaVu Sans");
  if (FreshProcess::IsChild(argc, argv)) return RunCase(FreshProcess::CaseArguments(argc, argv));

  MW& window = StartProgram();
  QTemporaryDir folder;
  // For profiling a case alone: the fixtures stay, and the folder is named.
  if (qEnvironmentVariableIsSet("PLUMARO_BENCH_KEEP")) {
    folder.setAutoRemove(false);
    std::printf("Fixtures kept in %s\n", qPrintable(folder.path()));
  }
  const auto picture = PhotoLikePicture(PictureWidth, PictureHeight);
  picture->Mask();  // a loaded background always has a mask
  const std::string block = folder.filePath("picture.png").toStdString();
  {
    QFile file(QString::fromStdString(block));
    const std::string bytes = PicturetoBinaryStringZRK(picture);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
      return 1;
  }
  std::string documents[2];
  const int32_t counts[2] = {1000, 10000};
  for (int i = 0; i < 2; ++i) {
    window.DoNew();
    Annotate::ppLoaded = picture;
    window.NewLoadBacgroundPicture();
    AddAnnotations(*Annotate::Annoted, counts[i], window.Cnvs.Width(), window.Cnvs.Height());
    documents[i] = folder.filePath(QString("doc%1.qorv").arg(counts[i])).toStdString();
    if (!DocumentFile::SaveMetafile(GetFolderItem(documents[i])).Succeeded()) return 1;
  }
  const int canvasWidth = window.Cnvs.Width(), canvasHeight = window.Cnvs.Height();
  window.DoNew();

  std::printf("Documents with a %d x %d picture, canvas %d x %d; each figure in a fresh process (best of %d), with its peak memory\n",
              PictureWidth, PictureHeight, canvasWidth, canvasHeight, Runs);
  const FreshProcess::Figure decode = FreshProcess::Run({"decode", block}, Runs);
  Print("decode the picture alone", decode);
  char target[128];
  for (int i = 0; i < 2; ++i) {
    const FreshProcess::Figure open = FreshProcess::Run({"open", documents[i]}, Runs);
    std::snprintf(target, sizeof target, "%.2f x the decoding (target 2 x)%s", open.Milliseconds / decode.Milliseconds,
                  counts[i] == 10000 ? ", peak target 1000 MB" : "");
    const std::string what = "open with " + std::to_string(counts[i]) + " annotations until drawn";
    Print(what.c_str(), open, target);
  }
  Print("encode the picture alone (JPEG 100)", FreshProcess::Run({"encode"}, Runs));
  Print("export the canvas of 1,000 annotations", FreshProcess::Run({"export", documents[0]}, Runs));
  return 0;
}
