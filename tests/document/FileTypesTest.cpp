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

TEST(FileTypes, ADocumentFileIsToldByItsExtensionInAnyCase) {
  struct Case {
    const char* nameOrPath;
    bool document;
  };
  const Case cases[] = {
      {"/home/me/Trip.qorv", true}, {"Trip.QORV", true},       {".qorv", true},
      {"/home/me/Trip", false},     {"Trip.qorv.png", false},  {"a.qorv.", false},
      {"qorv", false},              {"/a.qorv/readme", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AnnotedType::IsDocumentFile(c.nameOrPath), c.document) << c.nameOrPath;
}
