// Draws every interface picture into the resources folder and the program's icons for the
// desktop's icon theme into the icons folder, then reads each file back to check that it
// decodes at its size (and, for the lossless formats, unchanged).

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>

#include <cstdio>
#include <functional>
#include <vector>

#include "Drawing.h"
#include "Icons.h"
#include "Photos.h"
#include "PictureWriters.h"
#include "SliderParts.h"
#include "StartScreens.h"
#include "TransparencyPattern.h"

namespace {
// Lists pictures in two tables, then WriteAll draws each one, writes it and reads it back, and
// main turns the failure count into the exit code. The format picks both the writer in WriteOutput
// and the check in ReadsBack. A picture that fails is counted and the rest are still written. A
// new format needs its own case in WriteOutput, or its pictures end at the final false and count
// as failures.
enum class Format { Jpeg, Png, Bmp, Gif };

struct Output {
  const char* FileName;
  Format Kind;
  // A function rather than an image, so building the tables draws nothing and WriteAll holds one
  // picture at a time.
  std::function<QImage()> Draw;
};

// WriteOutput chooses between these two by the picture's width, not by its name or subject.
constexpr int kIconQuality = 95;
constexpr int kPhotoQuality = 88;

// The returned function runs long after this call has ended, so it captures its arguments by copy.
// The program icon passes 128 units and the other icons keep the default 32.
std::function<QImage()> Icon(int size, DrawIcon draw, int units = 32) {
  return [=] { return RenderIcon(size, draw, units); };
}

// Runs the same drawing as the enabled icon through Disabled, so the two pictures of a pair keep
// the same shape.
std::function<QImage()> DisabledIcon(DrawIcon draw) {
  return [=] { return Disabled(RenderIcon(32, draw)); };
}

std::vector<Output> InterfacePictures() {
  using enum Format;
  // Functions without arguments are named directly; those that need arguments are wrapped in a
  // lambda or made by Icon or DisabledIcon.
  return {
      {"A Dog.jpg", Jpeg, DogAtDusk},
      {"LunAvion.jpg", Jpeg, MoonAndPlane},
      {"LineLeft.png", Png, TrackLeftEnd},
      {"LineHorM.png", Png, TrackMiddle},
      {"LineRight.png", Png, TrackRightEnd},
      {"PointeurDown.png", Png, [] { return Pointer(false, false); }},
      {"PointeurDownOn.png", Png, [] { return Pointer(false, true); }},
      {"PointeurUp.png", Png, [] { return Pointer(true, false); }},
      {"PointeurUpOn.png", Png, [] { return Pointer(true, true); }},
      {"Icon128.jpg", Jpeg, Icon(128, DrawProgramIcon, 128)},
      {"FileIcon128.png", Png, [] { return RenderFileIcon(128); }},
      {"IconeClock32x32.jpg", Jpeg, Icon(32, DrawClock)},
      {"IconeArret32x32.jpg", Jpeg, Icon(32, DrawStop)},
      {"IconeSave.jpg", Jpeg, Icon(32, DrawFloppy)},
      {"IconeSaveAs.jpg", Jpeg, Icon(32, DrawSaveAs)},
      {"IconeSave32x32Disabled.jpg", Jpeg, DisabledIcon(DrawFloppy)},
      {"Transparent.bmp", Bmp, TransparencyPattern},
      {"Icone SetBackgroud.gif", Gif, Icon(32, DrawBackgroundPicture)},
      {"IconeUntouch20x20.jpg", Jpeg, Icon(20, DrawUnchanged)},
      {"IconeTouch20x20.jpg", Jpeg, Icon(20, DrawChanged)},
      {"FileOpen32x32.jpg", Jpeg, Icon(32, DrawOpenFolder)},
      {"FileNew32x32.jpg", Jpeg, Icon(32, DrawNewDocument)},
      {"IconeQuestionMark32x32.jpg", Jpeg, Icon(32, DrawQuestionMark)},
      {"Preferences32x32.jpg", Jpeg, Icon(32, DrawGear)},
      {"Update32x32.jpg", Jpeg, Icon(32, DrawUpdate)},
      {"IconePrint32x32.jpg", Jpeg, Icon(32, DrawPrinter)},
      {"IconePrint32x32Disabled.jpg", Jpeg, DisabledIcon(DrawPrinter)},
      {"PictStartScreenEN.jpg", Jpeg,
       [] {
         // The texts fill StartScreenTexts by position: tagline, introduction, then title and line
         // for the picture and for the document. All six are strings, so a swapped pair would
         // still compile.
         return StartScreen({"Annotate your pictures", "To begin, use the toolbar at the top of the window:",
                             "Choose a picture", "with this button, to annotate it", "Open a document",
                             "with this button, to keep working on it"});
       }},
      {"PictStartScreenFR.jpg", Jpeg,
       [] {
         // QString reads these literals as UTF-8, so the accents and the curly apostrophes depend
         // on this source staying in that encoding.
         return StartScreen({"Annotez vos images", "Pour commencer, utilisez la barre d’outils en haut de la fenêtre :",
                             "Choisissez une image", "avec ce bouton, pour l’annoter", "Ouvrez un document",
                             "avec ce bouton, pour le reprendre"});
       }},
      {"PictStartScreenDE.jpg", Jpeg,
       [] {
         return StartScreen({"Beschriften Sie Ihre Bilder", "Beginnen Sie mit der Werkzeugleiste oben im Fenster:",
                             "Wählen Sie ein Bild", "mit dieser Schaltfläche, um es zu beschriften",
                             "Öffnen Sie ein Dokument", "mit dieser Schaltfläche, um daran weiterzuarbeiten"});
       }},
  };
}

std::vector<Output> DesktopIcons() {
  using enum Format;
  // The number in each name must be kept equal to the argument by hand: ReadsBack compares the
  // file with the drawn image, not with its name.
  return {
      {"plumaro-48.png", Png, [] { return RenderDesktopIcon(48); }},
      {"plumaro-128.png", Png, [] { return RenderDesktopIcon(128); }},
      {"plumaro-256.png", Png, [] { return RenderDesktopIcon(256); }},
  };
}

bool WriteOutput(const QImage& image, const QString& path, Format kind) {
  switch (kind) {
    // Exactly 128 pixels still counts as an icon: Icon128.jpg gets quality 95, a start screen 640
    // pixels wide gets 88.
    case Format::Jpeg: return WriteJpeg(image, path, image.width() > 128 ? kPhotoQuality : kIconQuality);
    case Format::Png: return WritePng(image, path);
    case Format::Bmp: return WriteBmp(image, path);
    case Format::Gif: return WriteGif(image, path);
  }
  return false;
}

bool ReadsBack(const QImage& image, const QString& path, Format kind) {
  const QImage read = QImageReader(path).read();
  // A file that cannot be decoded gives a null image of size 0x0, which fails here for any picture
  // that was really drawn.
  if (read.size() != image.size()) return false;
  if (kind == Format::Jpeg) return true;
  // Images in different pixel formats compare as unequal even when their colours agree. Both sides
  // are converted first, because a palette picture such as the one-bit checkerboard may be read
  // back in another format.
  const auto comparable = [](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32); };
  return comparable(read) == comparable(image);
}

// Writes each output into the folder; returns how many failed.
int WriteAll(const std::vector<Output>& outputs, const QString& folder) {
  int failures = 0;
  for (const Output& output : outputs) {
    const QString path = folder + "/" + output.FileName;
    const QImage image = output.Draw();
    // A file whose writing failed is not read back, so an older file of the same name cannot pass
    // for it.
    const bool ok = WriteOutput(image, path, output.Kind) && ReadsBack(image, path, output.Kind);
    std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", output.FileName, image.width(), image.height());
    if (!ok) ++failures;
  }
  return failures;
}
}  // namespace

int main(int argc, char** argv) {
  // Fonts and text drawing need the application object. Qt also removes the options it knows from
  // argc, so the count below sees only the two folders.
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-interface-pictures <resources folder> <icons folder>\n");
    return 2;
  }
  // Qt would silently substitute another family for a missing font, and the texts would come out
  // with different shapes and widths.
  if (!QFontDatabase::families().contains("DejaVu Sans")) {
    std::fprintf(stderr, "the DejaVu Sans font is needed\n");
    return 1;
  }
  // Both folders are processed even when the first has failures, as the sum needs both counts.
  const int failures = WriteAll(InterfacePictures(), QString::fromLocal8Bit(argv[1])) +
                       WriteAll(DesktopIcons(), QString::fromLocal8Bit(argv[2]));
  return failures == 0 ? 0 : 1;
}
