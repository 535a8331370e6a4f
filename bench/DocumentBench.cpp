// Saving and opening a document with 10,000 annotations and a 24-megapixel picture held as a
// PNG block (a background read from a format other than JPEG or PNG), beside encoding and
// decoding that picture alone: the format's own cost is the difference. Each figure comes from
// a fresh process, with that process's peak memory.

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Annotate.h"
#include "BenchPictures.h"
#include "DocumentFile.h"
#include "FolderItem.h"
#include "FreshProcess.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "ProcessSetUp.h"
#include "TAnnoted.h"

namespace {
constexpr int32_t PictureWidth = 6000;
constexpr int32_t PictureHeight = 4000;
constexpr int32_t Annotations = 10000;
constexpr int32_t Layers = 10;


std::shared_ptr<TAnnoted> BigDocument() {
  auto document = std::make_shared<TAnnoted>();
  document->BackGroundImagePath = "/home/someone/pictures/holiday/beach.jpg";
  document->DefaultFont = std::make_shared<TFont>();
  document->DefaultFont->Init();
  document->DefauftIndicatorParameters = std::make_shared<TIndicatorsParameters>();
  document->DefauftIndicatorParameters->Init(nullptr, document->DefaultFont);
  for (int i = 0; i < 5; ++i) {
    document->ExtraFonts.push_back(document->DefaultFont);
    auto style = std::make_shared<TIndicatorsParameters>();
    style->Set(document->DefauftIndicatorParameters);
    document->ExtraIndicatorParameters.push_back(style);
  }
  for (int i = 0; i < Layers; ++i) {
    auto layer = TAnnoted::FirstLayer();
    layer->Name = "Layer " + std::to_string(i);
    document->Layer.push_back(layer);
  }
  for (int32_t i = 0; i < Annotations; ++i) {
    auto m = std::make_shared<TMessage>();
    m->Texte = "Annotation number " + std::to_string(i) + ", a line of ordinary length";
    m->Pi = std::make_shared<TPt>();
    m->Pi->Set(i % PictureWidth, i % PictureHeight);
    m->Pf = std::make_shared<TPt>();
    m->Pf->Set((i * 7) % PictureWidth, (i * 3) % PictureHeight);
    m->IndexIndicatorsParameters = i % 6 - 1;
    m->IndexIndicatorOverlay = i;
    m->TextSize = 200;
    m->Exist = i % 50 != 0;
    document->Messages.push_back(m);
    document->Layer[static_cast<size_t>(i % Layers)]->IndexMessages.push_back(i);
  }
  return document;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string Contents(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Children: "encode" (the picture alone), "save <document>", "decode <picture block>",
// "open <document>".
int RunCase(const std::vector<std::string>& arguments) {
  const std::string& what = arguments.at(0);
  if (what == "decode") {
    const std::string bytes = Contents(arguments.at(1));
    std::shared_ptr<Picture> picture;
    // Its pixels made, as an opened document's are when it is fitted.
    const double ms = Milliseconds([&] {
      picture = BinaryStringtoPictureZRK(bytes);
      if (picture) picture->Surface();
    });
    return picture ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("decoding failed");
  }
  if (what == "open") {
    bool ok = false;
    const double ms = Milliseconds([&] {
      ok = DocumentFile::OpenMetaFile(GetFolderItem(arguments.at(1))).Succeeded() && Annotate::ppLoaded;
      if (ok) Annotate::ppLoaded->Surface();
    });
    if (!ok || Annotate::Annoted->NbrMessages != Annotations) return FreshProcess::ReportFailure("opening failed");
    return FreshProcess::Report(ms);
  }
  const auto picture = PhotoLikePicture(PictureWidth, PictureHeight);
  if (what == "encode") {
    std::string bytes;
    const double ms = Milliseconds([&] { bytes = PicturetoBinaryStringZRK(picture); });
    return bytes.empty() ? FreshProcess::ReportFailure("encoding failed") : FreshProcess::Report(ms);
  }
  Annotate::Annoted = BigDocument();
  Annotate::ppLoaded = picture;
  bool ok = false;
  const double ms = Milliseconds([&] { ok = DocumentFile::SaveMetafile(GetFolderItem(arguments.at(1))).Succeeded(); });
  return ok ? FreshProcess::Report(ms) : FreshProcess::ReportFailure("saving failed");
}

// The format's own cost: what the document takes beyond its picture alone, medians.
std::string OwnCost(const FreshProcess::Comparison& c) {
  if (!c.Ok()) return {};
  const double cost = c.Subject.MedianMilliseconds - c.Reference.MedianMilliseconds;
  char text[64];
  std::snprintf(text, sizeof text, "format's own cost %.1f ms (%.1f%%)", cost, 100 * cost / c.Reference.MedianMilliseconds);
  return text;
}
}  // namespace

int main(int argc, char** argv) {
  SetUpProgramProcess();  // as the program does
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (FreshProcess::IsChild(argc, argv)) return RunCase(FreshProcess::CaseArguments(argc, argv));

  QTemporaryDir folder;
  const std::string document = folder.filePath("big.qorv").toStdString();
  const std::string block = folder.filePath("picture.png").toStdString();
  {
    const std::string bytes = PicturetoBinaryStringZRK(PhotoLikePicture(PictureWidth, PictureHeight));
    QFile file(QString::fromStdString(block));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
      return 1;
    std::printf("Document of %d annotations and a %d x %d picture, its PNG block %.1f MB; each figure in a fresh process, %d pairs alternated, with its peak memory\n",
                Annotations, PictureWidth, PictureHeight, static_cast<double>(bytes.size()) / 1e6, FreshProcess::Pairs);
  }
  using FreshProcess::Case;
  const FreshProcess::Comparison save = FreshProcess::Compare(Case({"save", document}), Case({"encode"}));
  FreshProcess::Print("save document", "encoding its picture alone", save, OwnCost(save));
  const FreshProcess::Comparison open = FreshProcess::Compare(Case({"open", document}), Case({"decode", block}));
  FreshProcess::Print("open document", "decoding its picture alone", open, OwnCost(open));
  return save.Ok() && open.Ok() ? 0 : 1;
}
