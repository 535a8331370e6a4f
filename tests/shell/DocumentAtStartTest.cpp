// A document named on the command line is opened while the main window waits behind the splash,
// placed but not yet framed: the window manager (here the offscreen platform) frames it only
// once it is shown, and the frame takes its room from the canvas area. Opened so, the document
// must end as the same document opened once the program has started. Each case runs in a
// child process of its own, started as the program starts, since a main window that has been
// shown once keeps its frame.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>


#include "../document/HandBuiltDocument.h"
#include "Annotate.h"
#include "App.h"
#include "ChildCase.h"
#include "FolderItem.h"
#include "MW.h"
#include "ScriptedServices.h"
#include "SplashScreen.h"
#include "Startup.h"

namespace {
// Set in the child: its arguments are the document and the folder for what it saves.
constexpr char kStartWith[] = "PLUMARO_TEST_START_WITH";
constexpr int kFramedNothing = 2;
constexpr int kMessageShown = 3;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves the open document with Save As as `name`.qorv in the folder, and beside it what its
// canvas shows (`name`.png) and where (`name`.txt).
void SaveAsWithItsCanvas(const QString& folder, const QString& name) {
  MW& w = MW::Instance();
  Script().ExpectSaveDialog(QDir(folder).filePath(name + ".qorv").toStdString());
  w.DoSaveAs();
  w.Cnvs.ScreenImage().save(QDir(folder).filePath(name + ".png"));
  QFile place(QDir(folder).filePath(name + ".txt"));
  if (place.open(QIODevice::WriteOnly))
    place.write(QString("%1, %2, %3 x %4, zoom %5")
                    .arg(w.Cnvs.Left())
                    .arg(w.Cnvs.Top())
                    .arg(w.Cnvs.Width())
                    .arg(w.Cnvs.Height())
                    .arg(Annotate::ZoomValue)
                    .toUtf8());
}

// The child's side: the program's start as RuntimeRun makes it, the document handed over after
// the open event; then the click on the splash shows the main window, which the platform frames.
// The document is saved as it is then, opened again with File > Open and saved again.
int StartWith(const QString& document, const QString& folder) {
  _Startup();
  App& app = App::Instance();
  app.Event_Open();
  app.Event_OpenDocument(GetFolderItem(document.toStdString()));
  SplashScreen::Instance().CacheSplashScreen();
  QCoreApplication::processEvents();
  const QWidget& frame = *MW::Instance().FrameWidget();
  if (frame.frameGeometry() == frame.geometry()) return kFramedNothing;
  SaveAsWithItsCanvas(folder, "start");
  Script().ExpectOpenDialog(document.toStdString());
  MW::Instance().DoOpen();
  SaveAsWithItsCanvas(folder, "later");
  int code = 0;
  for (const auto& call : Script().Calls())
    if (call.Function != "SaveDialog" && call.Function != "OpenDialog") {
      std::fprintf(stderr, "%s: %s\n", call.Function.c_str(), call.Text.c_str());
      code = kMessageShown;
    }
  return code;
}

[[maybe_unused]] const bool startWithChild =
    RegisterChildCase(kStartWith, [](const QStringList& arguments) { return StartWith(arguments.at(0), arguments.at(1)); });

// A photograph-like picture, larger than the offscreen screen, as a JPEG.
std::string PhotographJpeg() {
  QImage image(1500, 1000, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 255 / 1500, y * 255 / 1000, (x ^ y) & 0xFF));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes.toStdString();
}

// A version-10 document of the photograph with a dozen annotations spread over a canvas of
// about 700 x 460 pixels, saying at what size its picture was fitted when one is given.
std::string PhotographDocument(const std::string& jpeg, std::optional<std::pair<int32_t, int32_t>> fitted) {
  constexpr int32_t kNotes = 12;
  HandBuiltDocument file;
  file.Long(10).Text("/photographs/harbour.jpg").Long(static_cast<int32_t>(jpeg.size())).Raw(jpeg);
  file.Font("Helvetica", 18, true).Long(0).Style(10, "").Long(0).Long(kNotes);
  std::vector<int32_t> indices;
  for (int32_t k = 0; k < kNotes; ++k) {
    file.Message(10, k, -1, "Note " + std::to_string(k), true, {37 + 53 * k, 451 - 31 * k, 650 - 47 * k, 29 + 37 * k});
    indices.push_back(k);
  }
  file.Long(1).Layer(10, true, "Layer # 0", indices);
  if (fitted) file.Raw("FITS").Long(8).Long(fitted->first).Long(fitted->second);
  return file.Bytes();
}

int64_t DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return int64_t{a.width()} * a.height() + int64_t{b.width()} * b.height();
  int64_t differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return differing;
}

int64_t DifferingBytes(const QByteArray& a, const QByteArray& b) {
  int64_t differing = std::abs(a.size() - b.size());
  for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) differing += a[i] != b[i] ? 1 : 0;
  return differing;
}

TEST(DocumentAtStart, IsShownAndSavedAsTheSameDocumentOpenedLater) {
  const std::string jpeg = PhotographJpeg();
  struct Case {
    const char* name;
    std::optional<std::pair<int32_t, int32_t>> fitted;
  };
  const Case cases[] = {
      {"saved by the program, with the size it was fitted to", std::pair{733, 489}},
      {"written by a script, without it", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString document = folder.filePath("Harbour.qorv");
    {
      QFile file(document);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      const std::string bytes = PhotographDocument(jpeg, c.fitted);
      file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", folder.filePath("configuration"));
    const ChildOutcome child = RunChildCase(kStartWith, {document, folder.path()}, environment);
    ASSERT_TRUE(child.Finished) << "still running";
    ASSERT_EQ(child.Status, QProcess::NormalExit) << child.Said;
    ASSERT_NE(child.Code, kFramedNothing) << "the platform framed nothing: the start-up was not reproduced";
    ASSERT_EQ(child.Code, 0) << child.Said;

    const auto saved = [&](const char* name) { return Contents(folder.filePath(name)); };
    ASSERT_FALSE(saved("later.qorv").isEmpty());
    EXPECT_EQ(saved("start.txt").toStdString(), saved("later.txt").toStdString()) << "the canvas's place and zoom";
    EXPECT_EQ(DifferingPixels(QImage(folder.filePath("start.png")), QImage(folder.filePath("later.png"))), 0);
    EXPECT_EQ(DifferingBytes(saved("start.qorv"), saved("later.qorv")), 0);
  }
}
}  // namespace
