// Opening a document cut short, in the main window: a document that stores a 24-megapixel
// picture as a PNG block, as earlier versions wrote it, cut at points before, inside and after
// the block. Each cut is opened in a fresh process; its time and peak memory are printed beside
// the whole document's, with what became of it (opened or refused). A cut must be refused
// within 0.3 s wherever it falls, without the picture being decoded first.

#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "BenchPictures.h"
#include "DocumentOpening.h"
#include "FreshProcess.h"
#include "HandBuiltDocument.h"
#include "PictureBytes.h"
#include "WindowBenchmark.h"

namespace {
constexpr int kRuns = 3;
constexpr int32_t kVersion = 10;

// The document's parts: what precedes the picture block, the block (its byte count and its
// PNG), and the body after it (fonts, a style, one annotation, one layer).
struct Parts {
  std::string head, block, body;
};

Parts DocumentParts(const std::string& png) {
  Parts parts;
  parts.head = HandBuiltDocument().Long(kVersion).Text("/photos/plan.png").Bytes();
  parts.block = HandBuiltDocument().Long(static_cast<int32_t>(png.size())).Raw(png).Bytes();
  HandBuiltDocument body;
  body.Font("DejaVu Sans", 12, false).Long(0).Style(kVersion, "").Long(0);
  body.Long(1).Message(kVersion, 0, -1, "A few words", true).Long(1).Layer(kVersion, true, "Layer", {0});
  parts.body = body.Bytes();
  return parts;
}

}  // namespace

int Measure(const std::vector<std::string>&) {
  std::printf("Writing a document with a 24 MP PNG block...\n");
  const Parts parts = DocumentParts(PicturetoBinaryStringZRK(PhotoLikePicture(6000, 4000)));
  const std::string whole = parts.head + parts.block + parts.body;
  const size_t blockStart = parts.head.size();
  const size_t pngStart = blockStart + 4;
  const size_t pngSize = parts.block.size() - 4;
  const size_t bodyStart = blockStart + parts.block.size();
  const struct {
    const char* what;
    size_t length;
  } cuts[] = {
      {"whole", whole.size()},
      {"in the picture's path", blockStart - 3},
      {"in the block's byte count", blockStart + 2},
      {"1 byte into the PNG", pngStart + 1},
      {"a quarter into the PNG", pngStart + pngSize / 4},
      {"half into the PNG", pngStart + pngSize / 2},
      {"three quarters into the PNG", pngStart + pngSize * 3 / 4},
      {"1 byte short of the PNG's end", bodyStart - 1},
      {"right after the block", bodyStart},
      {"in the default font", bodyStart + 5},
      {"in the annotation", bodyStart + parts.body.size() - 30},
      {"1 byte short of the end", whole.size() - 1},
  };
  QTemporaryDir folder;
  std::printf("Each cut opened in a fresh process (best of %d), with its peak memory; the document is %zu bytes\n", kRuns,
              whole.size());
  int n = 0;
  for (const auto& cut : cuts) {
    const QString document = folder.filePath(QString("cut%1.qorv").arg(n++));
    WriteBytes(document, whole.substr(0, cut.length));
    const FreshProcess::Figure figure = FreshProcess::Run({document.toStdString()}, kRuns);
    if (!figure.Ok) std::printf("  %-32s %9zu bytes   failed\n", cut.what, cut.length);
    else std::printf("  %-32s %9zu bytes   %8.1f ms   peak %6.0f MB   %s\n", cut.what, cut.length, figure.Milliseconds, figure.PeakMB, figure.Note.c_str());
  }
  std::printf("  target: every cut refused within 300 ms\n");
  return 0;
}

int main(int argc, char** argv) { return RunWindowBenchmark(argc, argv, OpenAsTheUserDoes, Measure); }
