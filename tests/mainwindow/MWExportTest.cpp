// JPEG export of the annotated canvas.

#include <QImageReader>

#include "Annotate.h"
#include "MainWindowFixture.h"
#include "PaintSurface.h"
#include "Picture.h"

TEST_F(MainWindowTest, ExportsTheCanvasAtItsSize) {
  ResizeTo(840, 481);
  const auto picture = PictureFile("two.png", 1600, 1000, QColor(220, 30, 30), QColor(30, 30, 220));
  ASSERT_TRUE(window.LoadBacgroundPicture(picture));
  const auto f = File("PictUntitled.jpg");
  Script().ExpectSaveDialog(f->AbsolutePath());
  window.DoSavePictureAs();
  EXPECT_EQ(Script().CallsOf("SaveDialog").at(0).SuggestedName, "PictUntitled.jpg");
  const QImage exported(QString::fromStdString(f->AbsolutePath()));
  ASSERT_EQ(exported.size(), QSize(640, 400));
  const QImage& copy = window.Cnvs.Backdrop()->Surface().Image();
  for (const QPoint p : {QPoint(10, 10), QPoint(160, 200), QPoint(480, 200), QPoint(630, 390)})
    EXPECT_TRUE(Near(PixelOf(exported, p.x(), p.y()), PixelOf(copy, p.x(), p.y()), 8)) << p.x() << ", " << p.y();
}

TEST_F(MainWindowTest, TheSuggestedPictureNameFollowsTheDocumentFile) {
  LoadPicture(100, 100);
  Annotate::CurrentMetaFileFolderItem = File("Trip.qorv");
  Annotate::CurrentMetaFileName = "Trip.qorv";
  Script().ExpectSaveDialog("");
  window.DoSavePictureAs();
  EXPECT_EQ(Script().CallsOf("SaveDialog").at(0).SuggestedName, "PictTrip.jpg");
  EXPECT_EQ(Annotate::CurrentPictureName, "PictTrip");
}

TEST_F(MainWindowTest, AFailedExportSaysSo) {
  LoadPicture(100, 100);
  Script().ExpectSaveDialog(File("missing-folder")->AbsolutePath() + "/Pict.jpg").ExpectMsgBox(MsgBoxAnswer::OK);
  window.DoSavePictureAs();
  const auto box = Script().CallsOf("MsgBox").at(0);
  EXPECT_EQ(box.Text, "Write error. File: Pict.jpg");
  EXPECT_EQ(box.Kind, MsgBoxKind::Stop);
}

// A name typed without a JPEG extension gets ".jpg", so that the picture opens as one; a name
// that has one, in any case, is kept; a file that the added extension would replace is
// replaced only when the user says so.
TEST_F(MainWindowTest, AnExportNameWithoutAJpegExtensionGetsOne) {
  LoadPicture(100, 100);
  struct Case {
    const char* typed;
    const char* written;
    const char* absent;
  };
  for (const Case c : {Case{"Holiday", "Holiday.jpg", "Holiday"}, Case{"Beach.JPEG", "Beach.JPEG", "Beach.JPEG.jpg"},
                       Case{"Shot.png", "Shot.png.jpg", "Shot.png"}}) {
    SCOPED_TRACE(c.typed);
    Script().ExpectSaveDialog(File(c.typed)->AbsolutePath());
    window.DoSavePictureAs();
    EXPECT_FALSE(QImage(QString::fromStdString(File(c.written)->AbsolutePath())).isNull());
    EXPECT_FALSE(File(c.absent)->Exists());
  }

  const std::string before = Bytes(File("Holiday.jpg"));
  Script().ExpectSaveDialog(File("Holiday")->AbsolutePath()).ExpectMsgBox(MsgBoxAnswer::No);
  window.DoSavePictureAs();
  EXPECT_EQ(Script().CallsOf("MsgBox").at(0).Text, "The file Holiday.jpg already exist.\nDo you want to overwrite it ?");
  EXPECT_EQ(Bytes(File("Holiday.jpg")), before);
  EXPECT_FALSE(File("Holiday")->Exists());
}
