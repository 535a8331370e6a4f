// Saving and opening a document with 10,000 annotations and a 24-megapixel picture, beside
// encoding and decoding that picture alone: the format's own cost is the difference.

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "Annotate.h"
#include "DocumentFile.h"
#include "FolderItem.h"
#include "BenchPictures.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "TAnnoted.h"

namespace {
constexpr int32_t PictureWidth = 6000;
constexpr int32_t PictureHeight = 4000;
constexpr int32_t Annotations = 10000;
constexpr int32_t Layers = 10;
constexpr int Runs = 5;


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

// The best time of each step over a few rounds; the steps take turns, so that a busy moment
// of the machine does not favour one of them.
struct Timings {
  double encode = 1e300, save = 1e300, decode = 1e300, open = 1e300;
};

bool Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "%s failed\n", what);
  return ok;
}
}  // namespace

int main() {
  QTemporaryDir folder;
  const auto file = GetFolderItem(folder.filePath("big.qorv").toStdString());
  const auto picture = PhotoLikePicture(PictureWidth, PictureHeight);
  picture->Mask();  // a loaded background always has a mask
  Annotate::Annoted = BigDocument();
  Annotate::ppLoaded = picture;
  Timings best;
  std::string bytes;
  bool ok = true;
  for (int round = 0; round < Runs && ok; ++round) {
    best.encode = std::min(best.encode, Milliseconds([&] { bytes = PicturetoBinaryStringZRK(picture); }));
    // The decoded picture outlives the timing, as an opened document's does.
    std::shared_ptr<Picture> decoded;
    best.decode = std::min(best.decode, Milliseconds([&] { decoded = BinaryStringtoPictureZRK(bytes); }));
    ok = ok && Check(decoded != nullptr, "decoding");
    decoded.reset();
    Annotate::ppLoaded = picture;
    best.save = std::min(best.save, Milliseconds([&] { ok = ok && Check(DocumentFile::SaveMetafile(file).Succeeded(), "saving"); }));
    best.open = std::min(best.open, Milliseconds([&] { ok = ok && Check(DocumentFile::OpenMetaFile(file).Succeeded(), "opening"); }));
    ok = ok && Check(Annotate::Annoted->NbrMessages == Annotations, "reading back");
  }
  if (!ok) return 1;

  std::printf("Document of %d annotations and a %d x %d picture (best of %d runs)\n", Annotations, PictureWidth, PictureHeight, Runs);
  std::printf("  picture block: %.1f MB\n", static_cast<double>(bytes.size()) / 1e6);
  std::printf("  encode picture alone %8.1f ms   save document %8.1f ms   format's own cost %6.1f ms (%4.1f%%)\n", best.encode,
              best.save, best.save - best.encode, 100 * (best.save - best.encode) / best.encode);
  std::printf("  decode picture alone %8.1f ms   open document %8.1f ms   format's own cost %6.1f ms (%4.1f%%)\n", best.decode,
              best.open, best.open - best.decode, 100 * (best.open - best.decode) / best.decode);
  return 0;
}
