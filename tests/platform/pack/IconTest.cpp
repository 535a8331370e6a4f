#include <gtest/gtest.h>

#include <QDir>

#include "FolderItem.h"
#include "IconZRK.h"
#include "Picture.h"
#include "PictureFixtures.h"
#include "isBundleZRK.h"

using namespace PictureFixtures;

TEST(IconZRK, GivesTheFourSizesWithMasksAndNoLowerDepths) {
  Folder folder;
  WritePdf(folder.Path("doc.pdf"), {{QSizeF(10, 10), Qt::red}});
  for (const std::string name : {"doc.pdf", ""}) {
    SCOPED_TRACE(name);
    const IconZRK icon(*GetFolderItem(folder.Path(name)));
    ASSERT_TRUE(icon.Valid());
    const IconFamilyZRK& family = *icon.IconFamily;
    const std::pair<std::shared_ptr<Picture>, std::shared_ptr<Picture>> sizes[] = {
        {family.Thumbnail32BitData, family.Thumbnail8BitMask}, {family.Huge32BitData, family.Huge8BitMask},
        {family.Large32BitData, family.Large8BitMask}, {family.Small32BitData, family.Small8BitMask}};
    for (const auto& [colours, mask] : sizes) {
      ASSERT_TRUE(colours && mask);
      EXPECT_EQ(mask->Width(), colours->Width());
      EXPECT_EQ(mask->Height(), colours->Height());
    }
    EXPECT_LE(family.Small32BitData->Width(), 16);
    EXPECT_FALSE(family.Huge8BitData || family.Huge1BitMask || family.Large4BitData || family.Small1BitData);
  }
}

TEST(IconZRK, IsInvalidForAMissingFile) {
  Folder folder;
  EXPECT_FALSE(IconZRK(*folder.Item("missing.pdf")).Valid());
}

TEST(isBundleZRK, TellsPackageFoldersFromOthers) {
  Folder folder;
  QDir(QString::fromStdString(folder.Path(""))).mkpath("Viewer.app");
  QDir(QString::fromStdString(folder.Path(""))).mkpath("Photos");
  WriteBytes(folder.Path("file.app"), "x");
  EXPECT_TRUE(isBundleZRK(*GetFolderItem(folder.Path("Viewer.app"))));
  EXPECT_FALSE(isBundleZRK(*GetFolderItem(folder.Path("Photos"))));
  EXPECT_FALSE(isBundleZRK(*folder.Item("file.app")));
}
