// Opening hostile documents in the main window, each built byte by byte with what no editor
// makes: arrows reaching far beyond the canvas, text boxes as wide and tall as the file's
// fields allow, layers listing the annotations thousands of times over. Each is opened in a fresh process; its time and peak memory are printed beside
// an ordinary document's, with what became of it (opened or refused). Nothing a document holds
// may make the program take more than a fixed budget.

#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "DocumentOpening.h"
#include "FreshProcess.h"
#include "WindowBenchmark.h"

namespace {
constexpr int kRuns = 5;

struct Annotation {
  int32_t Xi, Yi, Xf, Yf;
  int32_t Width;  // the wrap width
  int32_t Size;   // the font size
  std::string Text;
};

// Little-endian fields of a version-9 document naming its picture's path.
class Bytes {
public:
  Bytes& Long(int32_t v) {
    for (int shift = 0; shift < 32; shift += 8) text_.push_back(static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xFF));
    return *this;
  }
  Bytes& Bool(bool v) {
    text_.push_back(v ? 1 : 0);
    return *this;
  }
  Bytes& Text(const std::string& s) {
    text_.push_back(static_cast<char>(s.size()));
    text_ += s;
    return *this;
  }
  Bytes& Colour() { return Long(0).Long(0).Long(0); }
  Bytes& Font() { return Bool(false).Bool(false).Bool(false).Text("DejaVu Sans").Long(12).Colour(); }
  std::string text_;
};

// Every layer lists every annotation.
std::string Document(const std::string& picture, const std::vector<Annotation>& annotations, int32_t layers) {
  Bytes d;
  d.Long(9).Text(picture).Font().Long(0);
  // The default style: arrow, corner radius, decoration, justification, width, margin, three
  // colours, font, with arrow, text, form, vertical offset.
  d.Colour().Long(4).Colour().Long(0).Long(200).Long(4).Colour().Colour().Colour().Font().Bool(true).Text("").Long(0).Long(0);
  d.Long(0).Long(static_cast<int32_t>(annotations.size()));
  int32_t index = 0;
  for (const Annotation& a : annotations) {
    d.Long(index++).Long(-1).Long(0).Long(a.Size).Colour().Bool(false).Bool(false).Bool(false);
    d.Long(a.Xf).Long(a.Yf).Long(a.Xi).Long(a.Yi).Text(a.Text).Long(a.Width).Long(0).Long(0).Bool(true);
  }
  d.Long(layers);
  for (int32_t layer = 0; layer < layers; ++layer) {
    d.Bool(true).Text("Layer").Long(static_cast<int32_t>(annotations.size()));
    for (int32_t i = 0; i < index; ++i) d.Long(i);
  }
  return d.text_;
}

}  // namespace

int Measure(const std::vector<std::string>&) {
  QTemporaryDir folder;
  const QString picture = folder.filePath("plan.png");
  QImage plan(1000, 750, QImage::Format_RGB32);
  plan.fill(qRgb(230, 240, 250));
  plan.save(picture);
  const std::string path = picture.toStdString();
  const std::string lines(20, '\n'), manyLines(200, '\n');
  std::vector<Annotation> small;
  for (int32_t i = 0; i < 900; ++i) small.push_back({10 + i, 10 + i % 700, 20 + i, 30 + i % 700, 150, 12, "A"});
  const struct {
    const char* what;
    std::vector<Annotation> annotations;
    int32_t layers = 1;
  } cases[] = {
      {"ordinary: 3 annotations", {{100, 100, 300, 200, 150, 12, "A few words"}, {500, 300, 400, 500, 150, 12, "More words"},
                                   {800, 600, 900, 100, 150, 12, "And more"}}},
      {"an arrow reaching far beyond the canvas", {{100, 100, 9000, 9000, 150, 12, "Far"}}},
      {"three such arrows", {{100, 100, 9000, 9000, 150, 12, "Far"}, {900, 100, -8000, 9000, 150, 12, "Far"},
                             {500, 700, 500, -9000, 150, 12, "Far"}}},
      {"widest text box, largest font, 20 lines", {{300, 300, 400, 400, 16384, 200, lines}}},
      {"widest text box, largest font, 200 lines", {{300, 300, 400, 400, 16384, 200, manyLines}}},
      {"36 layers each listing 900 annotations", small, 36},
      {"2,000 layers each listing 900 annotations", small, 2000},
      {"a text box as large as the canvas in 1,300 layers", {{500, 375, 500, 375, 1000, 200, "Large\nwords\nhere"}}, 1300},
      {"a text box as large as the canvas in 16,384 layers", {{500, 375, 500, 375, 1000, 200, "Large\nwords\nhere"}}, 16384},
  };
  std::printf("Opening hostile documents on a 1000 x 750 picture; each in a fresh process (%d runs), with its peak memory\n", kRuns);
  int n = 0;
  for (const auto& c : cases) {
    const QString document = folder.filePath(QString("hostile%1.qorv").arg(n++));
    const std::string bytes = Document(path, c.annotations, c.layers);
    WriteBytes(document, bytes);
    const FreshProcess::Figure figure = FreshProcess::Run({document.toStdString()}, kRuns);
    if (!figure.Ok) std::printf("  %-52s %8zu bytes   failed (beyond the benchmark's 6 GB cap)\n", c.what, bytes.size());
    else std::printf("  %-52s %8zu bytes   %s   %s\n", c.what, bytes.size(), FreshProcess::Describe(figure).c_str(), figure.Note.c_str());
  }
  std::printf("  target: no document takes more than its budget (512 MB of text boxes) beyond an ordinary one, nor more than 1 s\n");
  return 0;
}

int main(int argc, char** argv) { return RunWindowBenchmark(argc, argv, OpenAsTheUserDoes, Measure); }
