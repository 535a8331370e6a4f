// Opening documents whose picture claims far more than its bytes hold (a PNG chunk longer than
// the rest of the file, a GIF, MNG or WebP canvas that nothing draws, TGA pixels or BMP rows past
// the end), in the main window: each picture embedded in a version-10 document, and named by a
// version-9 document as its picture file. Each is opened in a fresh process; its time and peak
// memory are printed beside an ordinary document's, with what became of it (opened or refused).
// Target: each answered within 1 s, under 100 MB above the ordinary document.

#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "BenchPictures.h"
#include "DocumentOpening.h"
#include "FreshProcess.h"
#include "HandBuiltDocument.h"
#include "HostilePictures.h"
#include "PictureBytes.h"
#include "WindowBenchmark.h"

namespace {
constexpr int kRuns = 3;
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

void Print(const char* what, const char* how, const FreshProcess::Figure& figure) {
  if (!figure.Ok) std::printf("  %-70s %-9s failed (beyond the benchmark's 6 GB cap)\n", what, how);
  else std::printf("  %-70s %-9s %8.1f ms   peak %6.0f MB   %s\n", what, how, figure.Milliseconds, figure.PeakMB, figure.Note.c_str());
}

}  // namespace

int Measure(const std::vector<std::string>&) {
  QTemporaryDir folder;
  std::vector<HostilePictures::Case> cases = {{"ordinary: a 400 x 300 PNG", "ordinary.png", PicturetoBinaryStringZRK(PhotoLikePicture(400, 300))}};
  for (HostilePictures::Case& c : HostilePictures::Cases()) cases.push_back(std::move(c));
  std::printf("Opening documents whose picture claims more than it holds; each in a fresh process (best of %d), with its peak memory\n", kRuns);
  int n = 0;
  for (const HostilePictures::Case& c : cases) {
    const QString picture = folder.filePath(c.name);
    WriteBytes(picture, c.bytes);
    const QString embedding = folder.filePath(QString("embedding%1.qorv").arg(n));
    const QString naming = folder.filePath(QString("naming%1.qorv").arg(n++));
    WriteBytes(embedding, Embedding(c.bytes));
    WriteBytes(naming, Naming(picture.toStdString()));
    Print(c.what, "embedded", FreshProcess::Run({embedding.toStdString()}, kRuns));
    Print("", "named", FreshProcess::Run({naming.toStdString()}, kRuns));
  }
  std::printf("  target: each answered within 1 s, under 100 MB above the ordinary document\n");
  return 0;
}

int main(int argc, char** argv) { return RunWindowBenchmark(argc, argv, OpenAsTheUserDoes, Measure); }
