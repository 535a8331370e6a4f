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
