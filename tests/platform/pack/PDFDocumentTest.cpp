#include <gtest/gtest.h>

#include "CGPDFDocumentZRK.h"
#include "FolderItem.h"
#include "PictureFixtures.h"

using namespace PictureFixtures;

TEST(CGPDFDocumentZRK, GivesPageCountAndCropBoxOfEveryPage) {
  Folder folder;
  WritePdf(folder.Path("three.pdf"), {{QSizeF(120, 80), Qt::red}, {QSizeF(60, 90), Qt::green}, {QSizeF(30, 30), Qt::blue}});
  const auto pdf = OpenAsCGPDFDocumentZRK(*folder.Item("three.pdf"));
  ASSERT_TRUE(pdf);
  ASSERT_EQ(pdf->PageCount(), 3);
  const QSizeF sizes[] = {{120, 80}, {60, 90}, {30, 30}};
  for (int32_t page = 1; page <= 3; ++page) {
    const auto box = pdf->CropBox(page);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->x, 0);
    EXPECT_DOUBLE_EQ(box->y, 0);
    EXPECT_NEAR(box->Width, sizes[page - 1].width(), 0.01);
    EXPECT_NEAR(box->Height, sizes[page - 1].height(), 0.01);
  }
  EXPECT_FALSE(pdf->CropBox(0));
  EXPECT_FALSE(pdf->CropBox(4));
}

TEST(CGPDFDocumentZRK, ReportsWhereACropBoxStarts) {
  Folder folder;
  WriteCroppedPdf(folder.Path("cropped.pdf"));
  const auto pdf = OpenAsCGPDFDocumentZRK(*folder.Item("cropped.pdf"));
  ASSERT_TRUE(pdf);
  const auto box = pdf->CropBox(1);
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(box->x, 150);
  EXPECT_DOUBLE_EQ(box->y, 0);
  EXPECT_DOUBLE_EQ(box->Width, 50);
  EXPECT_DOUBLE_EQ(box->Height, 50);
}

TEST(CGPDFDocumentZRK, GivesTheSizeOfATurnedPageAsItIsShown) {
  Folder folder;
  WriteTurnedPdf(folder.Path("turned.pdf"));
  const auto pdf = OpenAsCGPDFDocumentZRK(*folder.Item("turned.pdf"));
  ASSERT_TRUE(pdf);
  const auto box = pdf->CropBox(1);
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(box->Width, 100);
  EXPECT_DOUBLE_EQ(box->Height, 200);
}

TEST(CGPDFDocumentZRK, IsNilForFilesThatAreNoPDF) {
  Folder folder;
  WriteBytes(folder.Path("fake.pdf"), "%PDF-1.4 and nothing more");
  EXPECT_FALSE(OpenAsCGPDFDocumentZRK(*folder.Item("fake.pdf")));
  EXPECT_FALSE(OpenAsCGPDFDocumentZRK(*folder.Item("missing.pdf")));
  EXPECT_FALSE(OpenAsCGPDFDocumentZRK(*GetFolderItem(folder.Path(""))));
}
