// Importing pictures as a background is read: a 24-megapixel JPEG and PNG beside Qt's decoder
// alone on the same files, imported and then loaded as a background is (with its mask when it
// has one) and fitted on a 1920 x 1080 screen; page 1 of PDFs of 1, 200 and 20,000 pages, and of
// a damaged one, loaded and fitted (a page is drawn when it is shown);
// icon files of many entries and one whose header claims 65,535 of them. Each figure comes
// from a fresh process, with that process's peak memory. A long PDF must cost about what a
// short one does, and a file of many pictures what the one drawn costs.

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BackgroundPicture.h"
#include "BenchPictures.h"
#include "FolderItem.h"
#include "FreshProcess.h"
#include "Graphics.h"
#include "PaintSurface.h"
#include "PicList.h"
#include "PicLoader.h"
#include "Picture.h"
#include "ProcessSetUp.h"
#include "PluginHost.h"

namespace {

// Figures of a few milliseconds vary from one fresh process to the next: more runs for them.
constexpr int kRunsOfQuickFigures = 9;

void WriteDocumentPdf(const QString& path, int pages, int linesPerPage) {
  QPdfWriter writer(path);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF());
  QPainter painter(&writer);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) writer.newPage();
    painter.fillRect(QRectF(40, 40, 515, 120), QColor::fromHsv((page * 37) % 360, 160, 220));
    for (int line = 0; line < linesPerPage; ++line)
      painter.drawText(QPointF(40, 200 + line * 15),
                       QString("Page %1, line %2: the quick brown fox jumps over the lazy dog.").arg(page + 1).arg(line + 1));
  }
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The same file with every object's end keyword damaged (its length kept, so the
// cross-reference table still finds the objects).
void WriteDamagedCopy(const QString& from, const QString& to) { Write(to, Contents(from).replace("endobj", "endobx")); }

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return bytes;
}

void Put16(QByteArray& out, int value) {
  char b[2];
  qToLittleEndian<quint16>(static_cast<quint16>(value), b);
  out.append(b, 2);
}

void Put32(QByteArray& out, quint32 value) {
  char b[4];
  qToLittleEndian<quint32>(value, b);
  out.append(b, 4);
}

// An icon file of `entries` entries that all hold the same PNG image.
void WriteIcon(const QString& path, int entries, const QImage& image) {
  const QByteArray png = Png(image);
  QByteArray out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, entries);
  for (int i = 0; i < entries; ++i) {
    out.append(4, '\0');  // 256 x 256 or more, no palette
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<quint32>(png.size()));
    Put32(out, static_cast<quint32>(6 + 16 * entries));
  }
  Write(path, out + png);
}

// 146 bytes whose header claims 65,535 entries.
void WriteClaimingIcon(const QString& path) {
  QByteArray out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 65535);
  while (out.size() < 146) out.append(static_cast<char>(out.size() * 7));
  Write(path, out);
}

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The picture scaled down, never up, to fit within a 1920 x 1080 screen, with its mask when it
// has one: what the main window shows of a background.
std::shared_ptr<Picture> Fitted(const std::shared_ptr<Picture>& full) {
  const double scale = std::min({1.0, 1920.0 / full->Width(), 1080.0 / full->Height()});
  const int32_t w = std::max(1, static_cast<int32_t>(full->Width() * scale)), h = std::max(1, static_cast<int32_t>(full->Height() * scale));
  auto fitted = std::make_shared<Picture>(w, h);
  fitted->Graphics()->DrawPicture(full, 0, 0, w, h, 0, 0, full->Width(), full->Height());
  if (const std::shared_ptr<Picture> mask = full->Mask(false))
    fitted->Mask()->Graphics()->DrawPicture(mask, 0, 0, w, h, 0, 0, mask->Width(), mask->Height());
  return fitted;
}

// Children: "import <file>" reads the file as a background is read and makes its first
// picture; "background <file>" loads it as a background and fits it; "decode <file>" decodes
// it with Qt alone.
int RunCase(const std::vector<std::string>& arguments) {
  const QString path = QString::fromStdString(arguments.at(1));
  if (arguments.at(0) == "decode") {
    QImage image;
    const double ms = Milliseconds([&] { image = QImageReader(path).read(); });
    return image.isNull() ? FreshProcess::ReportFailure("decoding failed") : FreshProcess::Report(ms);
  }
  qputenv("PLUMARO_PLUGINS", PLUMARO_PLUGIN_DIR);
  RuntimeInitExternalClasses();
  PicLoader::BindPluginEntrypoints(RuntimeLookupPluginEntrypoint);
  if (arguments.at(0) == "background") {
    BackgroundPicture background;
    std::shared_ptr<Picture> fitted;
    const double ms = Milliseconds([&] {
      if (background.Load(GetFolderItem(path.toStdString()))) fitted = Fitted(background.Full);
    });
    if (!fitted) return FreshProcess::ReportFailure("loading failed");
    std::printf("fitted %d x %d\n", fitted->Width(), fitted->Height());
    return FreshProcess::Report(ms);
  }
  std::shared_ptr<PicList> list;
  const double ms = Milliseconds([&] {
    list = PicLoader::LoadPictures(GetFolderItem(path.toStdString()));
    if (list) list->Get(0);
  });
  if (!list || list->Count() == 0 || !list->Get(0)) return FreshProcess::ReportFailure("import failed");
  std::printf("pictures %d, the first %d x %d\n", list->Count(), list->Get(0)->Width(), list->Get(0)->Height());
  return FreshProcess::Report(ms);
}

}  // namespace

int main(int argc, char** argv) {
  SetUpProgramProcess();  // as the program does
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (FreshProcess::IsChild(argc, argv)) return RunCase(FreshProcess::CaseArguments(argc, argv));

  QTemporaryDir dir;
  const auto path = [&](const char* name) { return dir.filePath(name).toStdString(); };
  std::printf("Writing the fixtures...\n");
  {
    const QImage photo = PhotoLikePicture(6000, 4000)->Surface().Image();
    QImageWriter(dir.filePath("photo.jpg")).write(photo);
    QImageWriter(dir.filePath("photo.png")).write(photo);
  }
  WriteDocumentPdf(dir.filePath("one.pdf"), 1, 40);
  WriteDocumentPdf(dir.filePath("200.pdf"), 200, 40);
  WriteDocumentPdf(dir.filePath("20000.pdf"), 20000, 1);
  WriteDamagedCopy(dir.filePath("20000.pdf"), dir.filePath("damaged.pdf"));
  QImage large(4000, 4000, QImage::Format_ARGB32);
  large.fill(qRgba(200, 30, 30, 255));
  WriteIcon(dir.filePath("large64.ico"), 64, large);
  QImage small(256, 256, QImage::Format_ARGB32);
  small.fill(qRgba(30, 30, 200, 255));
  WriteIcon(dir.filePath("small400.ico"), 400, small);
  WriteClaimingIcon(dir.filePath("claims.ico"));
  std::printf("Each figure in a fresh process, with that process's peak memory; compared figures in %d pairs alternated, the others of %d runs.\n\n",
              FreshProcess::Pairs, kRunsOfQuickFigures);

  using FreshProcess::Case;
  using FreshProcess::Compare;
  using FreshProcess::Print;
  // A photograph may be named as the argument instead of the one made.
  const std::string jpeg = argc > 1 ? std::string(argv[1]) : path("photo.jpg");
  const char* const decoder = "Qt's decoder alone";
  Print("24 MP JPEG, imported (decoded when first drawn)", decoder, Compare(Case({"import", jpeg}), Case({"decode", jpeg})));
  Print("24 MP JPEG, loaded as background and fitted", decoder, Compare(Case({"background", jpeg}), Case({"decode", jpeg})),
        "target 1.3 x");
  const std::string png = path("photo.png");
  Print("24 MP PNG, imported", decoder, Compare(Case({"import", png}), Case({"decode", png})));
  Print("24 MP PNG, loaded as background and fitted", decoder, Compare(Case({"background", png}), Case({"decode", png})));
  // A page is drawn when it is shown: loaded as a background, page 1 is drawn, fitted.
  const FreshProcess::Measure onePage = Case({"background", path("one.pdf")});
  const char* const onePageName = "a PDF of 1 page, page 1 loaded and fitted";
  Print("PDF of 200 pages, page 1 loaded and fitted", onePageName, Compare(Case({"background", path("200.pdf")}), onePage), "target 1.2 x");
  Print("PDF of 20,000 pages, page 1 loaded and fitted", onePageName, Compare(Case({"background", path("20000.pdf")}), onePage),
        "target: seconds at most");
  Print("the same with every object's end damaged", onePageName, Compare(Case({"background", path("damaged.pdf")}), onePage),
        "target: seconds at most");
  Print("icon file, 64 entries of 4000 x 4000 (71 KB)", FreshProcess::Run({"import", path("large64.ico")}, kRunsOfQuickFigures),
        "memory for the one drawn");
  Print("icon file, 400 entries of 256 x 256", FreshProcess::Run({"import", path("small400.ico")}, kRunsOfQuickFigures),
        "memory for the one drawn");
  Print("icon file of 146 bytes claiming 65,535 entries", FreshProcess::Run({"import", path("claims.ico")}, kRunsOfQuickFigures),
        "no picture: the file's icon");
  return 0;
}
