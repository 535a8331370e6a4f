// Printing the annotated picture, fitted and centred on the page, and the page setup.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>

#include "Annotate.h"
#include "App.h"
#include "FileSizeLimit.h"
#include "Graphics.h"
#include "MainWindowFixture.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "Printing.h"
#include "PrinterWindowTest.h"
#include "ZizurBasic.h"

namespace {
const QColor kPictureColour(200, 40, 40);

// The smallest rectangle holding every pixel of the page that is drawn and not near white.
QRect InkBox(const QImage& page) {
  QRect box;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qAlpha(page.pixel(x, y)) > 128 && qGray(page.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
  return box;
}

using PrintingTest = PrinterWindowTest;
}  // namespace

TEST_F(PrintingTest, FitsAndCentresThePictureOnThePage) {
  struct Case {
    int pw, ph;
    int32_t pageW, pageH;
    QRect expected;
  };
  const Case cases[] = {
      {1000, 500, 600, 800, QRect(0, 250, 600, 300)},  // a page narrower than the picture
      {500, 1000, 600, 800, QRect(100, 0, 400, 800)},  // a page wider than the picture
      {600, 800, 600, 800, QRect(0, 0, 600, 800)},     // equal aspects
  };
  ResizeTo(1040, 1081);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pw << " x " << c.ph);
    LoadPicture(c.pw, c.ph, kPictureColour);
    auto page = std::make_shared<Picture>(c.pageW, c.pageH);
    Script().ExpectPrintDialog(page->Graphics());
    Printing::DoPrintImage();
    EXPECT_EQ(InkBox(page->Surface().Image()), c.expected);
  }
}

TEST_F(PrintingTest, PrintsToAPdfPage) {
  LoadPicture(400, 200, kPictureColour);
  const QString pdf = folder.filePath("page.pdf");
  Printing::PtrSp->SetOutputFile(pdf.toStdString());
  Script().ExpectPrintDialogToPrint();
  Printing::DoPrintImage();
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty());

  QPdfDocument document;
  ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
  ASSERT_EQ(document.pageCount(), 1);
  const QSizeF points = document.pagePointSize(0);
  const QImage page = document.render(0, (points * 2).toSize());
  const QRect box = InkBox(page);
  // A 2:1 picture on a portrait page: as wide as the printable area and centred on it.
  ASSERT_FALSE(box.isEmpty());
  EXPECT_NEAR(static_cast<double>(box.width()) / box.height(), 2.0, 0.05);
  EXPECT_NEAR(box.center().x(), page.width() / 2.0, page.width() * 0.02);
  EXPECT_NEAR(box.center().y(), page.height() / 2.0, page.height() * 0.05);
  EXPECT_GT(box.width(), page.width() * 0.8);
}

TEST_F(PrintingTest, APrintThatCannotStartIsToldInTheLanguageInForce) {
  LoadPicture(400, 200, kPictureColour);
  const std::string pdf = folder.filePath("missing/page.pdf").toStdString();
  Printing::PtrSp->SetOutputFile(pdf);
  const struct {
    int32_t langage;
    std::string text;
    const char* title;
  } cases[] = {{0, "The printing could not start: " + pdf + ".", "Error"},
               {1, "L'impression n'a pas pu commencer : " + pdf + ".", "Erreur"}};
  for (const auto& c : cases) {
    ZizurBasic::Langage = c.langage;
    ZizurBasic::SetLangage();
    Script().ExpectPrintDialogToPrint().ExpectMsgBox(MsgBoxAnswer::OK);
    Printing::DoPrintImage();
    const auto told = Script().CallsOf("MsgBox");
    ASSERT_EQ(told.size(), 1u) << c.langage;
    EXPECT_EQ(told[0].Text, c.text);
    EXPECT_EQ(told[0].Kind, MsgBoxKind::Stop);
    EXPECT_EQ(told[0].Title, c.title);
    Script().Reset();
  }
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(pdf)));
}

// A disk that fills while the page goes into its file: told as a document's write error is, and
// the file that was there stays as it was, with nothing left beside it.
TEST_F(PrintingTest, APrintIntoAFileThatCannotBeWrittenWholeSaysSoAndKeepsTheOldFile) {
  LoadPicture(400, 200, kPictureColour);
  QFile pdf(folder.filePath("page.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write("old");
  pdf.close();
  Printing::PtrSp->SetOutputFile(pdf.fileName().toStdString());
  Script().ExpectPrintDialogToPrint().ExpectMsgBox(MsgBoxAnswer::OK);
  {
    FileSizeLimit full(1000);
    Printing::DoPrintImage();
  }
  const auto told = Script().CallsOf("MsgBox");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].Text, "Write error. File: page.pdf");
  EXPECT_EQ(told[0].Kind, MsgBoxKind::Stop);
  EXPECT_EQ(told[0].Title, "Error");
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdf.readAll(), "old");
  EXPECT_EQ(QDir(folder.path()).entryList({"*page.pdf*"}, QDir::Files | QDir::Hidden), QStringList{"page.pdf"});
}

TEST_F(PrintingTest, CancellingThePageSetupKeepsThePreviousSetup) {
  ASSERT_TRUE(App::Instance().PrinterExist);
  const int32_t width = App::Instance().PrintableWidthInPixels;
  Script().ExpectPageSetup(false);
  Printing::PrinterSetUp();
  EXPECT_TRUE(App::Instance().PrinterExist);
  EXPECT_EQ(App::Instance().Orientation, 1);
  EXPECT_EQ(App::Instance().PrintableWidthInPixels, width);
  // Printing still works after it.
  LoadPicture(100, 100, kPictureColour);
  auto page = std::make_shared<Picture>(100, 100);
  Script().ExpectPrintDialog(page->Graphics());
  Printing::DoPrintImage();
  EXPECT_EQ(InkBox(page->Surface().Image()), QRect(0, 0, 100, 100));
}

TEST_F(PrintingTest, AnAcceptedLandscapeSetupSetsTheOrientation) {
  Printing::PtrSp->SetLandscape(true);
  Script().ExpectPageSetup(true);
  Printing::PrinterSetUp();
  EXPECT_EQ(App::Instance().Orientation, 2);
  EXPECT_EQ(App::Instance().PrintableWidthInPixels, Printing::PtrSp->Width());
  EXPECT_GT(App::Instance().PrintableWidthInPixels, App::Instance().PrintableHeightInPixels);
  EXPECT_DOUBLE_EQ(App::Instance().HPixelsPerMM, App::Instance().HorizontalResolution / 25.4);
}

// The page setup reports its sizes turned to its orientation: a stored landscape orientation
// gives a page wider than high, as an accepted landscape setup and the fallback page do.
TEST_F(PrintingTest, TheStartUpGeometryHasTheStoredOrientationsShape) {
  App& app = App::Instance();
  for (const int32_t orientation : {1, 2}) {
    app.Orientation = orientation;
    app.DefaultPrinter();
    ASSERT_TRUE(app.PrinterExist);
    EXPECT_EQ(Printing::PtrSp->Landscape(), orientation == 2);
    EXPECT_EQ(app.PrintableWidthInPixels > app.PrintableHeightInPixels, orientation == 2) << orientation;
    EXPECT_EQ(Printing::PageWidth > Printing::PageHeight, orientation == 2) << orientation;
  }
}

TEST_F(PrintingTest, WithoutAPictureNothingIsPrinted) {
  // No dialog is scripted: any dialog would fail the test.
  Printing::DoPrintImage();
  window.BBPrint.Push();
  EXPECT_TRUE(Script().Calls().empty());
}
