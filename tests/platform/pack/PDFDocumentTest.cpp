/*
 * Writes small PDFs into a temporary folder, opens each through OpenAsCGPDFDocumentZRK and
 * compares the page count and crop boxes with what was written. The opener's result has to be
 * tested before use, since it is empty for a file that is no readable PDF. CropBox gives a result
 * of its own that also needs testing, because it too can be empty.
 */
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
  // Pages count from one while the array counts from zero, so page 3 is compared with sizes[2], 30
  // by 30.
  for (int32_t page = 1; page <= 3; ++page) {
    const auto box = pdf->CropBox(page);
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->x, 0);
    EXPECT_DOUBLE_EQ(box->y, 0);
    EXPECT_NEAR(box->Width, sizes[page - 1].width(), 0.01);
    EXPECT_NEAR(box->Height, sizes[page - 1].height(), 0.01);
  }
  // The numbers just outside 1 to 3 give no box at all, rather than an empty one.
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
  // Width and height already include the turn, so a caller must not swap them again.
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

// A page tree that claims far more pages than it holds, and loops: the document offers no more
// than a fixed number of pages, and those its tree does not hold have no size.
TEST(CGPDFDocumentZRK, PagesItsTreeLacksHaveNoSizeWhateverItClaims) {
  Folder folder;
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 2 0 R 4 0 R] /Count 1000000 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 30 60] >>",
  };
  std::string file = "%PDF-1.4\n";
  for (size_t i = 0; i < std::size(objects); ++i) file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  WriteBytes(folder.Path("claims.pdf"), file + "trailer\n<< /Size 5 /Root 1 0 R >>\n%%EOF\n");
  const auto pdf = OpenAsCGPDFDocumentZRK(*folder.Item("claims.pdf"));
  ASSERT_TRUE(pdf);
  EXPECT_LE(pdf->PageCount(), 65536);
  // Kids lists objects 3, 2 and 4. The loop back to 2 adds no page, so object 4 with its width of
  // 30 is page 2. Pages 3 and 4 still give a box, of zero width.
  const double widths[] = {100, 30, 0, 0};
  for (int32_t page = 1; page <= 4 && page <= pdf->PageCount(); ++page) {
    const auto box = pdf->CropBox(page);
    ASSERT_TRUE(box) << page;
    EXPECT_DOUBLE_EQ(box->Width, widths[page - 1]) << page;
  }
}
