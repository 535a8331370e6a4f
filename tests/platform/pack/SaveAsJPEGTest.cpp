#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "FileSizeLimit.h"
#include "FolderItem.h"
#include "PictureFixtures.h"
#include "PictureQt.h"
#include "SaveAsJPEGZRK.h"

using namespace PictureFixtures;

// A disk that fills up before the last bytes of the image are written: the export fails and
// the file that was there stays whole, also when the image is small enough to be written in
// one piece at the end.
TEST(SaveAsJPEGZRK, WritesTheWholeImageOrLeavesTheOldFile) {
  Folder folder;
  const std::string path = folder.Path("out.jpg");
  const auto picture = PictureQt::FromImage(Quadrants(200, 100));
  for (const rlim_t limit : {rlim_t{0}, rlim_t{500}}) {
    WriteBytes(path, "old");
    {
      FileSizeLimit full(limit);
      EXPECT_FALSE(SaveAsJPEGZRK(folder.Item("out.jpg"), picture, 100)) << limit;
    }
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old") << limit;
    EXPECT_EQ(QDir(QString::fromStdString(folder.Path(""))).entryList(QDir::Files | QDir::Hidden).size(), 1) << limit;
  }
  EXPECT_TRUE(SaveAsJPEGZRK(folder.Item("out.jpg"), picture, 100));
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(200, 100));
}
