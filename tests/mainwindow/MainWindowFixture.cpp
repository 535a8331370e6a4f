/*
 * Gives each main window test the same starting point. The application object and the English
 * texts are made once, before the first test. The window is a single instance that outlives the
 * tests, so it is resized, marked unchanged and emptied before each one, and emptied again
 * afterwards. Helpers write PNG files into the test's own folder and load them through the window.
 */
#include "MainWindowFixture.h"

#include <fstream>
#include <iterator>

#include "Annotate.h"
#include "App.h"
#include "FolderItem.h"
#include "Startup.h"
#include "ZizurBasic.h"

namespace {
class ProgramEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    _InitFileTypes();
    _NewAppInstance();
    App::Instance().AppFullName = "Plumaro  Version 1.0.0 (Build 0)";
    ZizurBasic::Langage = 0;
    ZizurBasic::SetLangage();
  }
};

// Initialising this constant registers the environment before main runs the tests. GoogleTest then
// owns the object and deletes it, so it must not be deleted here.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);
}  // namespace

void MainWindowTest::SetUp() {
  ASSERT_TRUE(folder.isValid());
  // A previous test may have left another size.
  ResizeTo(893, 473);
  App::Instance().SomeThingHasChanged = false;
  window.DoNew();
  // As at start-up: the start screen shows until a document is opened.
  window.Cnvs0.SetVisible(true);
}

void MainWindowTest::TearDown() {
  App::Instance().SomeThingHasChanged = false;
  window.DoNew();
}

void MainWindowTest::ResizeTo(int32_t width, int32_t height) {
  window.SetWidth(width);
  window.SetHeight(height);
}

std::shared_ptr<FolderItem> MainWindowTest::File(const std::string& name) const {
  return GetFolderItem(folder.filePath(QString::fromStdString(name)).toStdString());
}

std::shared_ptr<FolderItem> MainWindowTest::PictureFile(const std::string& name, int w, int h, QColor left,
                                                        QColor right) {
  // An invalid right colour, the default, leaves one colour. Otherwise the right half starts at w
  // / 2, so an odd width gives it the extra column: for 5, columns 2 to 4.
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(left);
  if (right.isValid())
    for (int y = 0; y < h; ++y)
      for (int x = w / 2; x < w; ++x) image.setPixelColor(x, y, right);
  const auto f = File(name);
  EXPECT_TRUE(image.save(QString::fromStdString(f->AbsolutePath()), "PNG"));
  return f;
}

void MainWindowTest::LoadPicture(int w, int h, QColor colour) {
  // A failure here leaves only this helper; the calling test goes on.
  ASSERT_TRUE(window.LoadBacgroundPicture(PictureFile("background.png", w, h, colour)));
}

bool Near(Color a, Color b, int tolerance) {
  return std::abs(a.Red - b.Red) <= tolerance && std::abs(a.Green - b.Green) <= tolerance &&
         std::abs(a.Blue - b.Blue) <= tolerance;
}

std::string Bytes(const std::shared_ptr<FolderItem>& f) {
  std::ifstream in(f->AbsolutePath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
