#include <gtest/gtest.h>

#include "AnnotedType.h"
#include "FilePict.h"
#include "Kestrix.h"

TEST(FileTypes, AreMadeOnceWithTheirNamesAndExtensions) {
  FilePict::_Initialize();
  AnnotedType::_Initialize();
  Kestrix::_Initialize();
  EXPECT_EQ(FilePict::myPictures(), FilePict::myPictures());
  EXPECT_EQ(FilePict::myPictures()->Name, "Images");
  EXPECT_EQ(FilePict::myPictures()->Extensions, "jpg;jpeg;bmp;png;tif;tiff;gif;pct;pdf");
  EXPECT_EQ(FilePict::myPictures()->MacType, "");
  const auto documents = AnnotedType::AnnotedType();
  EXPECT_EQ(documents->Name, "AnnotedType");
  EXPECT_EQ(documents->Extensions, ".qorv");
  EXPECT_EQ(documents->MacType, "qorv");
  EXPECT_EQ(documents->MacCreator, "qorv");
  EXPECT_EQ(Kestrix::Jpeg()->Name, "image/jpeg");
  EXPECT_EQ(Kestrix::Jpeg()->MacCreator, "prvw");
}
