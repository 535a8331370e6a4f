// Choosing a background picture and fitting it into the canvas area.

#include <algorithm>
#include <fstream>

#include <QAction>
#include <QTest>

#include "Annotate.h"
#include "App.h"
#include "DocumentEdits.h"
#include "Graphics.h"
#include "MainWindowFixture.h"
#include "MenuItem.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "PictureQt.h"
#include "TAnnoted.h"
#include "TPt.h"

namespace {
// A window whose canvas area is 800 x 400, its top at 61.
constexpr int32_t kWindowWidth = 840;
constexpr int32_t kWindowHeight = 481;
}  // namespace

TEST_F(MainWindowTest, FitsPicturesIntoTheCanvasAreaWithoutEnlargingThem) {
  struct Case {
    int pw, ph;
    int32_t w, h, left, top;
    double zoom;
  };
  const Case cases[] = {
      {1600, 1000, 640, 400, 100, 61, 0.4},  // height-bound
      {2000, 500, 800, 200, 20, 161, 0.4},   // width-bound
      {300, 200, 300, 200, 270, 161, 1.0},   // smaller than the area: not enlarged
      {1000, 500, 800, 400, 20, 61, 0.8},    // the area's own ratio
  };
  ResizeTo(kWindowWidth, kWindowHeight);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pw << " x " << c.ph);
    LoadPicture(c.pw, c.ph);
    EXPECT_EQ(window.Cnvs.Width(), c.w);
    EXPECT_EQ(window.Cnvs.Height(), c.h);
    EXPECT_EQ(window.Cnvs.Left(), c.left);
    EXPECT_EQ(window.Cnvs.Top(), c.top);
    EXPECT_DOUBLE_EQ(Annotate::ZoomValue, c.zoom);
    EXPECT_EQ(Annotate::Annoted->APicture->Width(), c.w);
    EXPECT_EQ(window.Cnvs.Backdrop()->Height(), c.h);
    EXPECT_TRUE(window.Cnvs.Visible());
    EXPECT_FALSE(window.Cnvs0.Visible());
    EXPECT_TRUE(window.PictureLoaded);
    // The copy holds the picture; so does the screen.
    EXPECT_EQ(PixelOf(window.Cnvs.Backdrop()->Surface().Image(), c.w / 2, c.h / 2), RGB(40, 90, 160));
    EXPECT_EQ(PixelOf(window.Cnvs.ScreenImage(), c.w / 2, c.h / 2), RGB(40, 90, 160));
  }
}

TEST_F(MainWindowTest, APictureInATinyWindowGetsACanvasOfAtLeastOnePixel) {
  ResizeTo(64, 64);
  LoadPicture(30, 900);
  EXPECT_GE(window.Cnvs.Width(), 1);
  EXPECT_EQ(window.Cnvs.Height(), 1);
  EXPECT_TRUE(window.PictureLoaded);
}

TEST_F(MainWindowTest, APictureWithoutTransparencyCarriesNoMaskAndShowsOpaqueAllOver) {
  // Opaque all over: an implied mask, none made, for a picture without alpha or with an
  // alpha channel opaque everywhere. A picture clear in part keeps its mask, scaled with it.
  QImage clearInPart(64, 32, QImage::Format_ARGB32);
  clearInPart.fill(qRgba(40, 90, 160, 255));
  for (int y = 0; y < 32; ++y) clearInPart.setPixel(0, y, qRgba(40, 90, 160, 0));
  struct Case {
    const char* name;
    QImage image;
    bool masked;
  };
  const Case cases[] = {
      {"rgb.png", QImage(64, 32, QImage::Format_RGB32), false},
      {"opaque-alpha.png", QImage(64, 32, QImage::Format_ARGB32), false},
      {"photo.jpg", QImage(64, 32, QImage::Format_RGB32), false},
      {"clear-in-part.png", clearInPart, true},
  };
  window.BgkColor = Color::FromHex(0xFF00FF);
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.masked) c.image.fill(QColor(40, 90, 160));
    ASSERT_TRUE(c.image.save(QString::fromStdString(File(c.name)->AbsolutePath())));
    ASSERT_TRUE(window.LoadBacgroundPicture(File(c.name)));
    EXPECT_EQ(Annotate::ppLoaded->Mask(false) != nullptr, c.masked);
    EXPECT_EQ(Annotate::Annoted->APicture->Mask(false) != nullptr, c.masked);
    // Fitted, a picture that its file's bytes give back exactly keeps no pixels at full size
    // (a photograph never decodes them), so that the next picture loaded has the memory.
    EXPECT_EQ(PictureQt::DecodedAt(*Annotate::ppLoaded, 2, 1).isNull(), c.masked);
    window.RefreshDrawing();
    EXPECT_TRUE(Near(PixelOf(window.Cnvs.ScreenImage(), 63, 31), RGB(40, 90, 160), 4));
    EXPECT_EQ(PixelOf(window.Cnvs.ScreenImage(), 0, 0) == Color::FromHex(0xFF00FF), c.masked);
    EXPECT_TRUE(Near(PixelOf(*Annotate::ppLoaded, 63, 31), RGB(40, 90, 160), 4)) << "decoded again";
  }
}

TEST_F(MainWindowTest, SetBackgroundRecordsThePictureAndMarksTheDocumentChanged) {
  const auto f = PictureFile("Beach.png", 500, 250, QColor(200, 0, 0));
  Script().ExpectOpenDialog(f->AbsolutePath());
  window.DoSetBackGround();
  EXPECT_EQ(Annotate::Annoted->BackGroundImagePath, f->AbsolutePath());
  EXPECT_FALSE(Annotate::Annoted->Saved);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  EXPECT_TRUE(window.BBSave.Enabled());
  EXPECT_EQ(Annotate::BackGroundPictureName.back(), '"');
  EXPECT_NE(Annotate::BackGroundPictureName.find("Beach.png"), std::string::npos);
}

// A document made on a large picture given a small one: its annotations keep their places on
// the new canvas, those beyond its edges come onto them, and every one can be grabbed there.
TEST_F(MainWindowTest, SetBackgroundBringsAnnotationsBeyondTheNewCanvasOntoItsEdges) {
  window.Show();
  LoadPicture(600, 400);
  ASSERT_GT(window.Cnvs.Width(), 550);
  ASSERT_GT(window.Cnvs.Height(), 350);
  struct Case {
    int32_t x, y;            // on the first canvas
    int32_t movedX, movedY;  // on the 80 x 60 one
  };
  const Case cases[] = {{30, 20, 30, 20}, {550, 350, 80, 60}, {40, 300, 40, 60}, {500, 10, 80, 10}};
  TAnnoted& doc = *Annotate::Annoted;
  for (const Case& c : cases) {
    auto m = std::make_shared<TMessage>();
    m->Texte = "Note";
    m->Pi = NewPoint(c.x, c.y);
    m->Pf = NewPoint(5, 5);
    m->IndexIndicatorsParameters = -1;
    m->TextSize = 20;
    DocumentEdits::NewAnnotation(doc, m, 0);
  }
  App::Instance().SomeThingHasChanged = false;
  doc.Saved = true;

  Script().ExpectOpenDialog(PictureFile("small.png", 80, 60, QColor(0, 160, 0))->AbsolutePath());
  window.DoSetBackGround();
  ASSERT_EQ(window.Cnvs.Width(), 80);
  ASSERT_EQ(window.Cnvs.Height(), 60);
  EXPECT_FALSE(Annotate::Annoted->Saved);
  EXPECT_TRUE(App::Instance().SomeThingHasChanged);
  for (int32_t k = 0; k < 4; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(testing::Message() << "annotation at " << c.x << ", " << c.y);
    const TMessage& m = *Annotate::Annoted->Messages.at(static_cast<size_t>(k));
    EXPECT_EQ(m.Pi->x, c.movedX);
    EXPECT_EQ(m.Pi->y, c.movedY);
    // The mouse just inside the canvas, beside the point.
    QTest::mouseMove(window.Cnvs.Widget(), QPoint(std::min(c.movedX, 79), std::min(c.movedY, 59)));
    ASSERT_NE(window.PSelected, nullptr);
    EXPECT_EQ(window.IndexK, k);
  }
  window.Hide();
}

TEST_F(MainWindowTest, ThePicturesNameShowsItsAmpersandsAsTypedInTheToolsMenu) {
  for (const char* name : {"R&D.png", "Tom & Jerry.png", "A&&B.png"}) {
    Script().ExpectOpenDialog(PictureFile(name, 50, 40, QColor(200, 0, 0))->AbsolutePath());
    window.DoSetBackGround();
    ASSERT_NE(Annotate::BackGroundPictureName.find(name), std::string::npos);
    EXPECT_EQ(window.MenuImagedeFond()->QtAction()->iconText().toStdString(),
              "Background picture name:" + Annotate::BackGroundPictureName);
  }
}

namespace {
// A BMP file whose header announces a picture of width x height, without its pixels.
std::string BmpHeader(int32_t width, int32_t height) {
  std::string bytes = "BM";
  const auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(54 + 12, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  for (int i = 0; i < 6; ++i) put(0, 4);
  return bytes + std::string(12, '\x7F');
}
}  // namespace

// A picture that cannot be read says so; one beyond what a picture may take says that there
// is not enough memory for it. Either way the document and its picture stay.
TEST_F(MainWindowTest, APictureThatCannotBeReadKeepsTheDocumentAndSaysWhichFile) {
  LoadPicture(300, 200);
  const auto document = Annotate::Annoted;
  const auto picture = Annotate::ppLoaded;
  {
    std::ofstream huge(File("huge.bmp")->AbsolutePath(), std::ios::binary);
    huge << BmpHeader(12000, 12000);
  }
  const std::pair<const char*, const char*> cases[] = {{"gone.png", "Read error. File: gone.png"},
                                                       {"huge.bmp", "Out of memory. File: huge.bmp"}};
  for (const auto& [name, message] : cases) {
    Script().Reset();
    Script().ExpectOpenDialog(File(name)->AbsolutePath()).ExpectMsgBox(MsgBoxAnswer::OK);
    window.DoSetBackGround();
    EXPECT_EQ(Annotate::Annoted, document) << name;
    EXPECT_EQ(Annotate::ppLoaded, picture) << name;
    EXPECT_TRUE(window.PictureLoaded) << name;
    EXPECT_FALSE(App::Instance().SomeThingHasChanged) << name;
    const auto box = Script().CallsOf("MsgBox").at(0);
    EXPECT_EQ(box.Text, message);
    EXPECT_EQ(box.Kind, MsgBoxKind::Stop) << name;
  }
}

TEST_F(MainWindowTest, CancellingSetBackgroundChangesNothing) {
  window.Cnvs0.SetVisible(true);
  Script().ExpectOpenDialog("");
  window.DoSetBackGround();
  EXPECT_TRUE(window.Cnvs0.Visible());
  EXPECT_FALSE(window.PictureLoaded);
  EXPECT_FALSE(App::Instance().SomeThingHasChanged);
}
