// Importing a 24-megapixel JPEG and PNG beside Qt's decoder alone on the same files, and the
// first page of a 200-page PDF beside that of a one-page PDF. The importer's overhead is the
// difference; a long PDF must cost about what a short one does, since only its first page is
// drawn when it is read.

#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "FolderItem.h"
#include "PicList.h"
#include "PicLoader.h"
#include "Picture.h"
#include "PluginHost.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kRuns = 7;

// Smooth shading with a little noise, compressing about as well as a photograph.
QImage PhotoLike() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int n = static_cast<int>(noise >> 29);
      line[x] = qRgb((x / 24 + n) & 0xFF, (y / 16 + n) & 0xFF, ((x + y) / 40 + n) & 0xFF);
    }
  }
  return image;
}

void WriteDocumentPdf(const QString& path, int pages) {
  QPdfWriter writer(path);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF());
  QPainter painter(&writer);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) writer.newPage();
    painter.fillRect(QRectF(40, 40, 515, 120), QColor::fromHsv((page * 37) % 360, 160, 220));
    for (int line = 0; line < 40; ++line)
      painter.drawText(QPointF(40, 200 + line * 15), QString("Page %1, line %2: the quick brown fox jumps over the lazy dog.").arg(page + 1).arg(line + 1));
  }
}

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The best run of each, taken in turns so that a busy moment of the machine weighs on both.
std::pair<double, double> BestOfEach(const std::function<void()>& reference, const std::function<void()>& measured) {
  double bestReference = 1e300, bestMeasured = 1e300;
  for (int i = 0; i < kRuns; ++i) {
    bestReference = std::min(bestReference, Milliseconds(reference));
    bestMeasured = std::min(bestMeasured, Milliseconds(measured));
  }
  return {bestReference, bestMeasured};
}

std::function<void()> Import(const QString& path) {
  return [path] {
    const auto list = PicLoader::LoadPictures(GetFolderItem(path.toStdString()));
    if (!list || list->Count() == 0 || !list->Get(0)) std::printf("  import of %s failed\n", qPrintable(path));
  };
}

std::function<void()> DecodeOnly(const QString& path) {
  return [path] {
    if (QImageReader(path).read().isNull()) std::printf("  decoding %s failed\n", qPrintable(path));
  };
}

void Compare(const char* reference, const char* measured, std::pair<double, double> times) {
  std::printf("%-44s %9.1f ms\n", reference, times.first);
  std::printf("%-44s %9.1f ms   %+6.1f%%\n", measured, times.second, 100.0 * (times.second - times.first) / times.first);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  qputenv("PLUMARO_PLUGINS", PLUMARO_PLUGIN_DIR);
  RuntimeInitExternalClasses();
  PicLoader::BindPluginEntrypoints(RuntimeLookupPluginEntrypoint);

  QTemporaryDir dir;
  const QString jpeg = dir.filePath("photo.jpg"), png = dir.filePath("photo.png");
  const QString onePage = dir.filePath("one.pdf"), manyPages = dir.filePath("many.pdf");
  std::printf("Writing the fixtures...\n");
  const QImage photo = PhotoLike();
  QImageWriter(jpeg).write(photo);
  QImageWriter(png).write(photo);
  WriteDocumentPdf(onePage, 1);
  WriteDocumentPdf(manyPages, 200);

  std::printf("Best of %d runs each, taken in turns; percentages against the line above.\n\n", kRuns);
  Compare("24 MP JPEG, Qt's decoder alone", "24 MP JPEG, imported", BestOfEach(DecodeOnly(jpeg), Import(jpeg)));
  Compare("24 MP PNG, Qt's decoder alone", "24 MP PNG, imported", BestOfEach(DecodeOnly(png), Import(png)));
  Compare("PDF of 1 page, imported (page 1 drawn)", "PDF of 200 pages, imported (page 1 drawn)",
          BestOfEach(Import(onePage), Import(manyPages)));
  return 0;
}
