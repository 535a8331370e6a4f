// Pictures whose structure claims more than their bytes hold, in the main window: each picture
// embedded in a version-10 document, and named by a version-9 document as its picture file, each
// opened in a fresh process.
// - Damaged pictures (a PNG chunk longer than the rest of the file, TGA pixels or BMP rows past the
//   end), beside an ordinary document. Target: each answered within 1 s, under 100 MB above the
//   ordinary document.
// - Pictures that claim 10000 x 10000 pixels in a few bytes, each beside a well-formed picture of
//   its format and size (of one colour, the cheapest to decode), the two alternated. Target: at
//   most 1.5 x the well-formed one's time and rise in peak memory above the ordinary document.
// - Files of millions of empty chunks, sub-blocks or elements, read by the program's picture
//   reader beside Qt's decoder alone, alternated, with the time of the program's checks of their
//   bytes, and the ICNS icons opened by the general importer. Target: the checks take under 10 %
//   of Qt's reading.
//
// - Files whose every part, however small, costs their decoder much (text chunks that inflate to
//   megabytes, JPEG scans of runs of empty blocks, also in the tiles and strips of a TIFF, even
//   behind a tag given twice or a missing byte count, TIFF tiles whose byte counts claim a
//   megabyte, empty ICNS elements, GIF frames and frame data far beyond their screen), read by
//   the program's picture reader beside a well-formed picture of their format and about their
//   size (a TIFF's of its size and cut, in baseline JPEG tiles or strips as libtiff writes them,
//   or with true byte counts; a GIF's of its screen's size or of the frame its decoder goes
//   through), or, for an icon's content inside a variant container or under a directory that
//   says less than its PNG, or read from its second image on, beside the same content alone, and
//   the TIFFs and GIFs as a document's background; with "before", Qt's decoder alone on each,
//   once. Target: each answered within 1.5 s and
//   150 MB, one read at most 1.5 x its twin's time (3 x for a progressive JPEG).
//
// - ICNS icons whose table of contents names a PNG inside another element (once, or 16 times with
//   lengths of 0), or claims raw pixels that the file does not hold, opened by the general importer
//   beside the same content as an element (or the icon with all its pixels), alternated, and in a
//   document naming each. Target: each within 1.5 s and 150 MB.
//
// - Files whose every image names one picture that fails once decoded (an icon's entries, an ICNS
//   table's entries, an animation's frames), loaded as a background's file is loaded, beside their
//   twin of one image, alternated, and named by a document. Target: within 2 x the twin's time
//   + 0.5 s: the failing picture is decoded once, not once for each image that names it.
//
//   bench_hostile_pictures [pairs [part ...]]   (3 pairs by default: a claiming picture may take
//                                               seconds; parts: damaged, claiming, chunks,
//                                               costly, contents, failing, before; all but
//                                               before by default; tiff: the TIFFs of costly
//                                               alone)

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "BenchPictures.h"
#include "DocumentOpening.h"
#include "FreshProcess.h"
#include "HandBuiltDocument.h"
#include "HostilePictures.h"
#include "ImageBytes.h"
#include "ImageCanvas.h"
#include "ImageClaims.h"
#include "ImageFile.h"
#include "FolderItem.h"
#include "PicList.h"
#include "PicLoader.h"
#include "Picture.h"
#include "PictureBytes.h"
#include "QTGraphicsImporterZRK.h"
#include "RuntimeException.h"
#include "WindowBenchmark.h"

namespace {
constexpr int kRuns = 3;
constexpr int kPairs = 3;
constexpr int32_t kNamingVersion = 9;
constexpr int32_t kEmbeddingVersion = 10;

// Fonts, a style, one annotation, one layer.
std::string Body(int32_t version) {
  HandBuiltDocument body;
  body.Font("DejaVu Sans", 12, false).Long(0).Style(version, "").Long(0);
  body.Long(1).Message(version, 0, -1, "A few words", true).Long(1).Layer(version, true, "Layer", {0});
  return body.Bytes();
}

std::string Embedding(const std::string& picture) {
  return HandBuiltDocument().Long(kEmbeddingVersion).Text("/photos/plan.png").Long(static_cast<int32_t>(picture.size())).Raw(picture).Bytes() +
         Body(kEmbeddingVersion);
}

std::string Naming(const std::string& path) { return HandBuiltDocument().Long(kNamingVersion).Text(path).Bytes() + Body(kNamingVersion); }

// A picture's file, and the documents that embed it and name it.
struct Documents {
  std::string embedding, naming;
};
Documents Write(const QString& folder, const HostilePictures::Case& c) {
  const QString picture = QDir(folder).filePath(c.name);
  WriteBytes(picture, c.bytes);
  const std::string stem = picture.toStdString();
  WriteBytes(QString::fromStdString(stem + "-embedding.qorv"), Embedding(c.bytes));
  WriteBytes(QString::fromStdString(stem + "-naming.qorv"), Naming(picture.toStdString()));
  return {stem + "-embedding.qorv", stem + "-naming.qorv"};
}
Documents Write(const QTemporaryDir& folder, const HostilePictures::Case& c) { return Write(folder.path(), c); }

// A file and its twin written into the folder, and named with their sizes under the heading of
// their comparison.
struct TwinFiles {
  std::string subject, reference;
};
TwinFiles WriteTwins(const QTemporaryDir& folder, const char* what, const HostilePictures::Case& subject,
                     const HostilePictures::Case& reference) {
  const TwinFiles files{folder.filePath(subject.name).toStdString(), folder.filePath(reference.name).toStdString()};
  WriteBytes(QString::fromStdString(files.subject), subject.bytes);
  WriteBytes(QString::fromStdString(files.reference), reference.bytes);
  std::printf("\n%s (%zu bytes), beside %s (%zu bytes)\n", what, subject.bytes.size(), reference.what, reference.bytes.size());
  return files;
}

void Print(const char* what, const char* how, const FreshProcess::Figure& figure) {
  if (!figure.Ok) std::printf("  %-70s %-9s failed (beyond the benchmark's 6 GB cap)\n", what, how);
  else std::printf("  %-70s %-9s %8.1f ms   peak %6.0f MB   %s\n", what, how, figure.Milliseconds, figure.PeakMB, figure.Note.c_str());
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

QByteArray Contents(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The failing picture of each file: a PNG of one colour whose last checksum is wrong, which libpng
// finds once it has decoded the image.
std::string FailingPng(int side) { return HostilePictures::WithABadLastChecksum(HostilePictures::OneColourPng(side)); }

struct FailingTwins {
  std::string what;
  HostilePictures::Case many;
  HostilePictures::Case single;
};

std::vector<FailingTwins> FailingFiles() {
  using namespace HostilePictures;
  std::vector<FailingTwins> files;
  const auto add = [&files](std::string what, const char* name, std::string bytes, const char* singleWhat, const char* singleName,
                            std::string single) {
    files.push_back({std::move(what), {"", name, std::move(bytes)}, {singleWhat, singleName, std::move(single)}});
  };
  const std::string large = FailingPng(10'000);
  const std::string small = FailingPng(3'000);
  add("an icon of 16 entries naming one 10000 x 10000 PNG whose last checksum is wrong", "failing-16-10000.ico", IcoOfEntries(large, 16),
      "one entry", "failing-1-10000.ico", IcoOfEntries(large, 1));
  add("an icon of 16 entries naming one 3000 x 3000 PNG whose last checksum is wrong", "failing-16-3000.ico", IcoOfEntries(small, 16),
      "the PNG alone", "failing-3000.png", small);
  add("an ICNS icon whose table names one 10000 x 10000 PNG whose last checksum is wrong 16 times, of length 0", "failing-16-10000.icns",
      IcnsTableNaming(large, 16), "named once", "failing-1-10000.icns", IcnsTableNaming(large, 1));
  add("an ICNS icon whose table names one 3000 x 3000 PNG whose last checksum is wrong 16 times, of length 0", "failing-16-3000.icns",
      IcnsTableNaming(small, 16), "named once", "failing-1-3000.icns", IcnsTableNaming(small, 1));
  add("an animated WebP of a 10000 x 10000 canvas and 16 frames of its size cut after their header", "failing-16.webp",
      WebpOfCutFrames(10'000, 16), "one frame", "failing-1.webp", WebpOfCutFrames(10'000, 1));
  return files;
}

// Children: "qt <file>" reads the file's first image with Qt's decoder alone (with the program's
// allocation limit); "read <file> [image]" its first image, or the one given (from 0), with
// the program's picture reader; "import <file>" opens it with the general importer as a
// background's file is opened (its count, then its first picture's size and pixels); "checks
// <file>" times the checks of the file's bytes, read into memory first; "load <file>" loads it as
// a background's file is loaded, and tells the decodings run; "write-failing <folder>" writes the
// files whose every image fails once decoded there, each with a document naming it, to be opened
// in the program by hand; any other case is a document opened as the user opens it.
int RunCase(const std::vector<std::string>& arguments) {
  const std::string& kind = arguments.at(0);
  if (kind == "qt" || kind == "read") {
    const QString path = QString::fromStdString(arguments.at(1));
    const auto start = std::chrono::steady_clock::now();
    QImage image;
    if (kind == "qt") {
      // With the program's limit on what a decoder may allocate, above Qt's default.
      ImageFile::KeepAllocationLimit();
      QImageReader reader(path);
      reader.setDecideFormatFromContent(true);
      image = reader.read();
    } else {
      try {
        image = ImageFile::Read(path, arguments.size() > 2 ? std::stoi(arguments[2]) : 0);
      } catch (const OutOfMemoryException&) {
        return FreshProcess::Report(Since(start), "not enough memory");
      }
    }
    const double ms = Since(start);
    return FreshProcess::Report(ms, std::to_string(image.width()) + " x " + std::to_string(image.height()));
  }
  if (kind == "import") {
    const auto start = std::chrono::steady_clock::now();
    try {
      QTGraphicsImporterZRK importer;
      importer.OpenFile(FolderItem(arguments.at(1)));
      importer.ImageIndex = 1;
      const auto picture = importer.MakePicture(importer.NaturalBoundsWidth(), importer.NaturalBoundsHeight());
      const double ms = Since(start);
      return FreshProcess::Report(ms, picture ? std::to_string(picture->Width()) + " x " + std::to_string(picture->Height()) : "none");
    } catch (const OutOfMemoryException&) {
      return FreshProcess::Report(Since(start), "not enough memory");
    }
  }
  if (kind == "load") {
    const auto start = std::chrono::steady_clock::now();
    std::shared_ptr<PicList> list;
    try {
      list = PicLoader::LoadPictures(std::make_shared<FolderItem>(arguments.at(1)));
    } catch (const std::exception& e) {
      // Beyond the picture budget, or beyond the benchmark's cap on a child's address space.
      return FreshProcess::Report(Since(start), std::string("not enough memory: ") + e.what() + ", " +
                                                    std::to_string(ImageFile::Decodings()) + " decodings");
    }
    const double ms = Since(start);
    const std::shared_ptr<Picture> first = list && list->Count() > 0 ? list->Get(0) : nullptr;
    return FreshProcess::Report(ms, (list ? list->type : std::string("nil")) + ", " +
                                        (first ? std::to_string(first->Width()) + " x " + std::to_string(first->Height()) : "none") + ", " +
                                        std::to_string(ImageFile::Decodings()) + " decodings");
  }
  if (kind == "write-failing") {
    for (const FailingTwins& twins : FailingFiles()) {
      Write(QString::fromStdString(arguments.at(1)), twins.many);
      Write(QString::fromStdString(arguments.at(1)), twins.single);
    }
    return FreshProcess::Report(0);
  }
  if (kind == "checks") {
    const QByteArray contents = Contents(arguments.at(1));
    const auto start = std::chrono::steady_clock::now();
    ImageBytes bytes(std::string_view(contents.constData(), static_cast<size_t>(contents.size())));
    const bool held = ImageClaims::Held(bytes, ImageClaims::Reach::Whole);
    const std::optional<ImageCanvas::Canvas> canvas = ImageCanvas::Of(bytes);
    ImageCanvas::LargestGifDecoding(bytes, INT_MAX);
    const double ms = Since(start);
    return FreshProcess::Report(ms, std::string(held ? "held" : "refused") + (canvas ? ", a canvas" : ""));
  }
  return OpenAsTheUserDoes(arguments);
}

void Damaged(const QTemporaryDir& folder) {
  std::vector<HostilePictures::Case> cases = {{"ordinary: a 400 x 300 PNG", "ordinary.png", PicturetoBinaryStringZRK(PhotoLikePicture(400, 300))}};
  for (HostilePictures::Case& c : HostilePictures::Cases()) cases.push_back(std::move(c));
  std::printf("Documents whose picture is damaged, its structure running past its end; each in a fresh process (best of %d)\n", kRuns);
  for (const HostilePictures::Case& c : cases) {
    const Documents documents = Write(folder, c);
    Print(c.what, "embedded", FreshProcess::Run({documents.embedding}, kRuns));
    Print("", "named", FreshProcess::Run({documents.naming}, kRuns));
  }
  std::printf("  target: each answered within 1 s, under 100 MB above the ordinary document\n");
}

void Claiming(const QTemporaryDir& folder, int pairs) {
  const Documents ordinary = Write(folder, {"", "base.png", PicturetoBinaryStringZRK(PhotoLikePicture(400, 300))});
  const double baseMB = FreshProcess::Run({ordinary.embedding}, kRuns).PeakMB;
  std::printf("\nDocuments whose picture claims 10000 x 10000 pixels, beside a well-formed one of the same format and size;\n"
              "alternated in fresh processes, %d pairs; peaks also as the rise above an ordinary document's (%.0f MB)\n",
              pairs, baseMB);
  for (const HostilePictures::Twins& twins : HostilePictures::ClaimingTwins()) {
    const Documents claiming = Write(folder, twins.claiming);
    const Documents wellFormed = Write(folder, twins.wellFormed);
    std::printf("\n%s (%zu bytes), beside %s (%zu bytes)\n", twins.claiming.what, twins.claiming.bytes.size(), twins.wellFormed.what,
                twins.wellFormed.bytes.size());
    for (const auto& [how, subject, reference] : {std::tuple{"embedded", claiming.embedding, wellFormed.embedding},
                                                   std::tuple{"named", claiming.naming, wellFormed.naming}}) {
      const FreshProcess::Comparison comparison =
          FreshProcess::Compare(FreshProcess::Case({subject}), FreshProcess::Case({reference}), pairs);
      char note[160];
      std::snprintf(note, sizeof note, "peak rise %.0f MB beside %.0f MB (%.2f x); %s beside %s", comparison.Subject.PeakMB - baseMB,
                    comparison.Reference.PeakMB - baseMB,
                    (comparison.Subject.PeakMB - baseMB) / std::max(1.0, comparison.Reference.PeakMB - baseMB),
                    comparison.Subject.Note.c_str(), comparison.Reference.Note.c_str());
      FreshProcess::Print(how, "well-formed", comparison, note);
    }
  }
  std::printf("  target: at most 1.5 x the well-formed picture's time and peak rise\n");
}

void ManyChunks(const QTemporaryDir& folder, int pairs) {
  std::printf("\nFiles of many small chunks, read by the program's picture reader beside Qt's decoder alone (%d pairs),\n"
              "and the checks of their bytes alone (best of %d)\n",
              pairs, kRuns);
  for (const HostilePictures::Case& c : HostilePictures::ManyChunkFiles()) {
    const std::string path = folder.filePath(c.name).toStdString();
    WriteBytes(QString::fromStdString(path), c.bytes);
    const FreshProcess::Comparison reading =
        FreshProcess::Compare(FreshProcess::Case({"read", path}), FreshProcess::Case({"qt", path}), pairs);
    FreshProcess::Print(c.what, "Qt's decoder alone", reading, reading.Subject.Note + " beside " + reading.Reference.Note);
    if (std::string_view(c.name).ends_with(".icns")) {
      const FreshProcess::Comparison opening =
          FreshProcess::Compare(FreshProcess::Case({"import", path}), FreshProcess::Case({"qt", path}), pairs);
      FreshProcess::Print("  opened by the general importer", "Qt's decoder alone", opening);
    }
    const FreshProcess::Figure checks = FreshProcess::Run({"checks", path}, kRuns);
    FreshProcess::Print("  the checks alone", checks,
                        checks.Note + "; " + std::to_string(checks.Milliseconds * 100 / std::max(0.001, reading.Reference.Milliseconds)) +
                            " % of Qt's reading");
  }
  std::printf("  target: the checks under 10 %% of Qt's reading\n");
}

// Qt's decoder alone stands for the program before these files were bounded: it ran the
// decoder on them unchecked. Run once each, asked for ("before"): the worst takes a minute.
void CostlyParts(const QTemporaryDir& folder, int pairs, bool before, bool tiffsOnly) {
  std::printf("\nFiles whose every small part costs their decoder much, read by the program's picture reader beside a\n"
              "well-formed picture of their format and about their size, alternated in fresh processes (%d pairs)%s\n",
              pairs, before ? "; Qt's decoder alone on each, once" : "");
  for (const HostilePictures::Twins& twins : HostilePictures::CostlyPartTwins()) {
    if (tiffsOnly && !std::string_view(twins.claiming.name).ends_with(".tif")) continue;
    const auto [subject, reference] = WriteTwins(folder, twins.claiming.what, twins.claiming, twins.wellFormed);
    if (before) FreshProcess::Print("Qt's decoder alone", FreshProcess::Run({"qt", subject}, 1));
    const FreshProcess::Comparison reading =
        FreshProcess::Compare(FreshProcess::Case({"read", subject, std::to_string(twins.claiming.image)}),
                              FreshProcess::Case({"read", reference, std::to_string(twins.wellFormed.image)}), pairs);
    FreshProcess::Print("read", "well-formed", reading, reading.Subject.Note + " beside " + reading.Reference.Note);
    // A document's background, as the user opens it: named by the document, and embedded in it.
    if (std::string_view(twins.claiming.name).ends_with(".tif") || std::string_view(twins.claiming.name).ends_with(".gif")) {
      const Documents documents = Write(folder, twins.claiming);
      Print("  a document naming it, opened", "named", FreshProcess::Run({documents.naming}, kRuns));
      Print("  a document embedding it, opened", "embedded", FreshProcess::Run({documents.embedding}, kRuns));
    }
  }
  std::printf("  target: each answered within 1.5 s and 150 MB; one read at most 1.5 x its twin (3 x for a progressive JPEG; a TIFF's\n"
              "  twin is of baseline JPEG tiles or strips)\n");
}

// Run once each, asked for ("before"), as the costly parts' are.
void IcnsContents(const QTemporaryDir& folder, int pairs, bool before) {
  std::printf("\nICNS icons whose table of contents names a PNG inside another element, or claims raw pixels the file does not\n"
              "hold, opened by the general importer as a background's file is, beside the same content as an element (or the\n"
              "icon with all its pixels), alternated in fresh processes (%d pairs); then a document naming each, opened%s\n",
              pairs, before ? "; Qt's decoder alone on each, once" : "");
  for (const HostilePictures::Twins& twins : HostilePictures::IcnsContentsTwins()) {
    const auto [subject, reference] = WriteTwins(folder, twins.claiming.what, twins.claiming, twins.wellFormed);
    if (before) FreshProcess::Print("Qt's decoder alone", FreshProcess::Run({"qt", subject}, 1));
    const FreshProcess::Comparison opening =
        FreshProcess::Compare(FreshProcess::Case({"import", subject}), FreshProcess::Case({"import", reference}), pairs);
    FreshProcess::Print("opened", "its twin", opening, opening.Subject.Note + " beside " + opening.Reference.Note);
    const Documents documents = Write(folder, twins.claiming);
    Print("  a document naming it, opened", "named", FreshProcess::Run({documents.naming}, kRuns));
  }
  std::printf("  target: each within 1.5 s and 150 MB\n");
}

// Files whose every image names one picture that fails once decoded, loaded as a background's
// file is loaded beside their twin of one image (or the picture alone), alternated, and named by
// a document opened as the user opens it.
void FailingPictures(const QTemporaryDir& folder, int pairs) {
  std::printf("\nFiles whose every image fails once decoded, loaded as a background's file beside the same of one image,\n"
              "alternated in fresh processes (%d pairs), and named by a document\n",
              pairs);
  for (const FailingTwins& twins : FailingFiles()) {
    const auto [subject, reference] = WriteTwins(folder, twins.what.c_str(), twins.many, twins.single);
    const FreshProcess::Comparison loading =
        FreshProcess::Compare(FreshProcess::Case({"load", subject}), FreshProcess::Case({"load", reference}), pairs);
    FreshProcess::Print("loaded", twins.single.what, loading, loading.Subject.Note + " beside " + loading.Reference.Note);
    Print("  a document naming it, opened", "named", FreshProcess::Run({Write(folder, twins.many).naming}, 1));
  }
  std::printf("  target: each within 2 x its twin's time + 0.5 s\n");
}

}  // namespace

int Measure(const std::vector<std::string>& arguments) {
  const int pairs = arguments.empty() ? kPairs : std::max(1, std::stoi(arguments[0]));
  const auto asked = [&arguments](const std::string& part) {
    return arguments.size() < 2 || std::find(arguments.begin() + 1, arguments.end(), part) != arguments.end();
  };
  QTemporaryDir folder;
  if (asked("damaged")) Damaged(folder);
  if (asked("claiming")) Claiming(folder, pairs);
  if (asked("chunks")) ManyChunks(folder, pairs);
  const bool before = arguments.size() >= 2 && asked("before");
  if (asked("costly") || asked("tiff")) CostlyParts(folder, pairs, before, !asked("costly"));
  if (asked("contents")) IcnsContents(folder, pairs, before);
  if (asked("failing")) FailingPictures(folder, pairs);
  return 0;
}

int main(int argc, char** argv) { return RunWindowBenchmark(argc, argv, RunCase, Measure); }
