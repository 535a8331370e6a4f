// Opening a saved document with a 24-megapixel picture and 1,000 annotations until its canvas
// is drawn, and exporting it as JPEG, beside decoding and encoding that picture alone: the main
// window's own cost is the difference.

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Annotate.h"
#include "App.h"
#include "DocumentFile.h"
#include "FolderItem.h"
#include "MW.h"
#include "BenchPictures.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "SaveAsJPEGZRK.h"
#include "Startup.h"
#include "SystemFont.h"
#include "TAnnoted.h"
#include "ZizurBasic.h"

namespace {
constexpr int32_t PictureWidth = 6000;
constexpr int32_t PictureHeight = 4000;
constexpr int32_t Annotations = 1000;
constexpr int32_t Layers = 5;
constexpr int Runs = 3;


// Annotations spread over the fitted canvas, in a few layers.
void Annotate1000(TAnnoted& document, int32_t canvasWidth, int32_t canvasHeight) {
  for (int i = 1; i < Layers; ++i) document.Layer.push_back(TAnnoted::FirstLayer());
  for (int32_t i = 0; i < Annotations; ++i) {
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
  document.NbrMessages = Annotations;
  document.NbrLayers = Layers;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "%s failed\n", what);
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  SetSystemFontFamily("DejaVu Sans");
  _InitFileTypes();
  _NewAppInstance();
  ZizurBasic::SetLangage();
  MW& window = MW::Instance();
  window.SetWidth(1600);
  window.SetHeight(1000);
  window.DoNew();

  QTemporaryDir folder;
  const auto document = GetFolderItem(folder.filePath("big.qorv").toStdString());
  const auto exported = GetFolderItem(folder.filePath("big.jpg").toStdString());
  const auto alone = GetFolderItem(folder.filePath("alone.jpg").toStdString());
  const auto picture = PhotoLikePicture(PictureWidth, PictureHeight);
  picture->Mask();  // a loaded background always has a mask
  Annotate::ppLoaded = picture;
  window.NewLoadBacgroundPicture();
  Annotate1000(*Annotate::Annoted, window.Cnvs.Width(), window.Cnvs.Height());
  if (!Check(DocumentFile::SaveMetafile(document).Succeeded(), "saving")) return 1;
  const std::string bytes = PicturetoBinaryStringZRK(picture);

  double decode = 1e300, open = 1e300, fit = 1e300, redraw = 1e300, encode = 1e300, exportTime = 1e300;
  bool ok = true;
  for (int round = 0; round < Runs && ok; ++round) {
    decode = std::min(decode, Milliseconds([&] {
                        ok = ok && Check(BinaryStringtoPictureZRK(bytes) != nullptr, "decoding");
                      }));
    // Opening reads, fits, rebuilds the overlays and draws the document once.
    open = std::min(open, Milliseconds([&] { window.OpenMetaFile(document); }));
    ok = ok && Check(Annotate::Annoted->NbrMessages == Annotations && window.PictureLoaded, "opening");
    // The main window's share of the open: fitting the picture and drawing every annotation.
    fit = std::min(fit, Milliseconds([&] { window.NewLoadBacgroundPicture(); }));
    redraw = std::min(redraw, Milliseconds([&] { window.RefreshDrawing(); }));
    encode = std::min(encode, Milliseconds([&] { ok = ok && Check(SaveAsJPEGZRK(alone, picture, 100), "encoding"); }));
    exportTime = std::min(exportTime, Milliseconds([&] { ok = ok && Check(window.SaveJPG(exported), "exporting"); }));
  }
  if (!ok) return 1;

  std::printf("Document of %d annotations and a %d x %d picture, canvas %d x %d (best of %d runs)\n", Annotations,
              PictureWidth, PictureHeight, window.Cnvs.Width(), window.Cnvs.Height(), Runs);
  std::printf("  decode picture alone           %8.1f ms   open document until drawn %8.1f ms\n", decode, open);
  std::printf("    of which: fit the picture to the canvas %6.1f ms, redraw picture and annotations %6.1f ms\n", fit,
              redraw);
  std::printf("  encode picture alone (JPEG 100) %7.1f ms   export canvas as JPEG     %8.1f ms\n", encode, exportTime);
  return 0;
}
