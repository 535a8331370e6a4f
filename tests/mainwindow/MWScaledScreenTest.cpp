// The main window on screens that Qt scales: the canvas shows the picture and the annotations
// at the screen's own pixels, while the document, the export and what a print takes stay what
// they are at scale 1 for the same canvas. Qt reads the scale when the application starts: each
// scale is a child's.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "Annotate.h"
#include "App.h"
#include "ChildCase.h"
#include "MainWindowFixture.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "Startup.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "ZizurBasic.h"

namespace {
constexpr char kScaledWindow[] = "PLUMARO_TEST_MAIN_WINDOW_SCALED";
// A picture twice the canvas it is fitted to: at scale 2 the canvas has as many pixels as it.
constexpr int kPictureWidth = 1280, kPictureHeight = 800;
constexpr int kCanvasWidth = 640, kCanvasHeight = 400;

QScreen* ScreenNamed(const QString& name) {
  for (QScreen* screen : QApplication::screens())
    if (screen->name() == name) return screen;
  return nullptr;
}

// A child's check: says what failed on its standard error; false then.
bool Holds(bool holds, const char* what) {
  if (!holds) std::fprintf(stderr, "Failed: %s\n", what);
  return holds;
}

// Detail down to the pixel, which a picture fitted at the program's pixels and enlarged loses.
QImage DetailedPicture() {
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb((x * 47 + y * 13) & 255, (x * 7 + y * 71) & 255, ((x ^ y) * 5) & 255));
  return image;
}

void AddNote(TAnnoted& doc, int32_t x, int32_t y) {
  const auto k = static_cast<int32_t>(doc.Messages.size());
  auto m = std::make_shared<TMessage>();
  m->Texte = "Note " + std::to_string(k) + " on the picture";
  m->Pi = NewPoint(x, y);
  m->Pf = NewPoint(x - 60, y + 70);
  m->IndexIndicatorsParameters = -1;
  m->IndexIndicatorOverlay = k;
  m->TextSize = 120;
  m->Exist = true;
  doc.Messages.push_back(m);
  doc.Layer[0]->IndexMessages.push_back(k);
  doc.NbrMessages = k + 1;
  doc.Layer[0]->NbrMessagesInLayer = static_cast<int32_t>(doc.Layer[0]->IndexMessages.size());
}

// Of the canvas's pixels left of the program's x = 300 (no annotation there), at scale 2, the share that differ from the
// picture's own by more than a rounding.
double ShareUnlikeThePicture(const QImage& shown, const QImage& picture) {
  int unlike = 0, counted = 0;
  for (int y = 0; y < shown.height() && y < picture.height(); ++y)
    for (int x = 0; x < 600 && x < picture.width(); ++x) {
      const QRgb a = shown.pixel(x, y), b = picture.pixel(x, y);
      ++counted;
      unlike += std::abs(qRed(a) - qRed(b)) > 4 || std::abs(qGreen(a) - qGreen(b)) > 4 || std::abs(qBlue(a) - qBlue(b)) > 4;
    }
  return counted ? double(unlike) / counted : 1;
}

// The child's side, at the scale of its environment: shows the picture with two annotations,
// checks what the canvas shows and that a tip is found where the pointer is, and writes the
// export, the document and the pixels a print takes into the folder, named after the row.
// Arguments: the folder, the row's name, the screen's scale, and for a window shown on a
// screen of scale 1 and then moved to that one, the two screens' names.
int ShowExportAndSave(const QStringList& arguments) {
  const QDir folder(arguments.at(0));
  const QString row = arguments.at(1);
  const double ratio = arguments.at(2).toDouble();
  const bool moved = arguments.size() > 3;
  _InitFileTypes();
  _NewAppInstance();
  ZizurBasic::SetLangage();
  MW& window = MW::Instance();
  window.SetWidth(840);
  window.SetHeight(481);
  window.DoNew();
  window.Show();
  QApplication::processEvents();
  const std::string picturePath = folder.filePath("detailed.png").toStdString();
  if (!window.LoadBacgroundPicture(GetFolderItem(picturePath))) return Holds(false, "the picture is loaded"), 1;
  AddNote(*Annotate::Annoted, 420, 90);
  AddNote(*Annotate::Annoted, 520, 260);
  QWindow& shownOn = *window.Cnvs.Widget()->window()->windowHandle();
  if (moved) shownOn.setScreen(ScreenNamed(arguments.at(3)));
  QApplication::processEvents();
  window.ShowDocument();
  QApplication::processEvents();
  if (moved) shownOn.setScreen(ScreenNamed(arguments.at(4)));
  QApplication::processEvents();

  bool ok = Holds(window.Cnvs.Width() == kCanvasWidth && window.Cnvs.Height() == kCanvasHeight, "the canvas has its size");
  const QImage& shown = window.Cnvs.Backing().Image();
  ok = Holds(window.Cnvs.PixelRatio() == ratio, "the canvas has the screen's ratio") && ok;
  ok = Holds(shown.width() >= kCanvasWidth * ratio && shown.width() < kCanvasWidth * ratio + 1, "the canvas has the screen's pixels") && ok;
  if (ratio == 2) {
    // The canvas's pixels are the picture's own: not those of the picture fitted at the
    // program's pixels and enlarged.
    const double unlike = ShareUnlikeThePicture(shown, QImage(QString::fromStdString(picturePath)));
    if (unlike > 0.01) std::fprintf(stderr, "%.1f %% of the pixels unlike the picture's\n", unlike * 100);
    ok = Holds(unlike <= 0.01, "the canvas shows the picture's own pixels") && ok;
    const std::shared_ptr<Picture> box = Annotate::IndicatorsOverLay.at(0)->BoxPicture();
    ok = Holds(box && box->PixelRatio() == 2, "the text boxes are rendered at the screen's pixels") && ok;
  }
  // The pointer over a tip, in the program's pixels, finds it.
  const TPt& tip = *Annotate::IndicatorsOverLay.at(1)->Pf;
  // Sent to the window as the system sends it: the offscreen platform places a move given to a
  // widget at the origin on a screen that Qt scales.
  QWidget* canvas = window.Cnvs.Widget();
  QTest::mouseMove(canvas->window()->windowHandle(), canvas->mapTo(canvas->window(), QPoint(tip.x, tip.y)));
  QApplication::processEvents();
  ok = Holds(window.PSelected != nullptr, "the tip under the pointer is found") && ok;

  ok = Holds(window.SaveJPG(GetFolderItem(folder.filePath("export-" + row + ".jpg").toStdString())), "the export is written") && ok;
  ok = Holds(window.CopyInProgramPixels()->Surface().Image().save(folder.filePath("printed-" + row + ".png")), "the print's pixels are written") && ok;
  window.SaveMetafile(GetFolderItem(folder.filePath("document-" + row + ".qorv").toStdString()));
  ok = Holds(QFile::exists(folder.filePath("document-" + row + ".qorv")), "the document is saved") && ok;
  return ok ? 0 : 1;
}

[[maybe_unused]] const bool scaledWindowChild = RegisterChildCase(kScaledWindow, ShowExportAndSave);

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

TEST(MWScaledScreen, TheDocumentTheExportAndThePrintAreTheSameAtEveryScaleAndTheCanvasIsAtTheScreensPixels) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(DetailedPicture().save(folder.filePath("detailed.png")));
  // Two screens side by side, of scale 1 and 2, for the window moved from one to the other.
  QFile screens(folder.filePath("screens.json"));
  ASSERT_TRUE(screens.open(QIODevice::WriteOnly));
  screens.write(R"({"screens": [{"name": "plain", "x": 0, "y": 0, "width": 1200, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96},
                                 {"name": "fine", "x": 1200, "y": 0, "width": 1200, "height": 800, "logicalDpi": 192, "logicalBaseDpi": 96}]})");
  screens.close();
  struct Row {
    const char* name;
    const char* scale;
    bool moved;
  };
  const Row rows[] = {{"1", "1", false}, {"1.25", "1.25", false}, {"1.5", "1.5", false}, {"2", "2", false}, {"3", "3", false}, {"moved", "2", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList arguments{folder.path(), row.name, row.scale};
    if (row.moved) {
      environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName());
      arguments << "plain" << "fine";
    } else {
      environment.insert("QT_SCALE_FACTOR", row.scale);
    }
    const ChildOutcome child = RunChildCase(kScaledWindow, arguments, environment);
    ASSERT_TRUE(child.Finished);
    EXPECT_EQ(child.Status, QProcess::NormalExit);
    EXPECT_EQ(child.Code, 0) << child.Said;
  }
  for (const char* made : {"export-%1.jpg", "printed-%1.png", "document-%1.qorv"}) {
    const QByteArray atOne = FileBytes(folder.filePath(QString(made).arg("1")));
    ASSERT_FALSE(atOne.isEmpty()) << made;
    for (const Row& row : rows) EXPECT_TRUE(FileBytes(folder.filePath(QString(made).arg(row.name))) == atOne) << made << " in row " << row.name;
  }
}
