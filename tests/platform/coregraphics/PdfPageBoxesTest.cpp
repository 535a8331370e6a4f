/*
 * Checks what ReadPdfPageBoxes returns for small PDF texts built in memory: a crop box and
 * rotation for each page in page tree order, or an empty result when the tree cannot be followed.
 * Pdf numbers the object bodies by their position in the list, so "2 0 R" means the second string,
 * and inserting one shifts the references after it.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "PdfPageBoxes.h"

namespace {

// A file of objects "N 0 obj ... endobj" and a trailer naming object 1 as the catalog.
QByteArray Pdf(std::initializer_list<const char*> objects) {
  QByteArray file = "%PDF-1.4\n";
  int number = 1;
  for (const char* object : objects) file += QByteArray::number(number++) + " 0 obj\n" + object + "\nendobj\n";
  return file + "trailer\n<< /Size 9 /Root 1 0 R >>\n%%EOF\n";
}

}  // namespace

TEST(PdfPageBoxes, FollowsThePageTreeWithInheritanceClippingAndRotation) {
  const QByteArray file = Pdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 600 800] /Rotate 90 >>",
      // Inherits both; a font dictionary among the resources must not be taken for the page.
      "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 << /Type /Font /MediaBox [1 2 3 4] >> >> >> >>",
      "<< /Type /Page /Parent 2 0 R /CropBox [500 -10 700 100] /Rotate 0 >>",
      "<< /Type /Page /Parent 2 0 R /CropBox 6 0 R /Rotate -90 >>",
      "[10 20 110.5 220]",
  });
  const auto boxes = ReadPdfPageBoxes(file);
  ASSERT_EQ(boxes.size(), 3u);
  ASSERT_TRUE(boxes[0] && boxes[1] && boxes[2]);
  EXPECT_EQ(boxes[0]->cropBox, QRectF(0, 0, 600, 800));
  EXPECT_EQ(boxes[0]->rotation, 90);
  // The crop box [500 -10 700 100] is cut to the inherited 600 by 800 media box, leaving x 500 to
  // 600 and y 0 to 100; QRectF takes width and height, not the far corner.
  EXPECT_EQ(boxes[1]->cropBox, QRectF(500, 0, 100, 100));
  EXPECT_EQ(boxes[1]->rotation, 0);
  EXPECT_EQ(boxes[2]->cropBox, QRectF(10, 20, 100.5, 200));
  // A quarter turn backwards, -90, is reported as 270.
  EXPECT_EQ(boxes[2]->rotation, 270);
}

TEST(PdfPageBoxes, TakesRotationsBeyondIntModuloAFullTurn) {
  const QByteArray file = Pdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Rotate 3600000000090 >>",
  });
  const auto boxes = ReadPdfPageBoxes(file);
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_TRUE(boxes[0]);
  // 3600000000090 is 10000000000 full turns of 360 plus 90.
  EXPECT_EQ(boxes[0]->rotation, 90);
}

TEST(PdfPageBoxes, GivesNothingForATreeItCannotFollow) {
  const QByteArray cases[] = {
      Pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /ObjStm /N 3 >>"}),       // pages compressed away
      Pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] >>"}),  // a loop
      "%PDF-1.4 and nothing more",
  };
  for (const QByteArray& file : cases) EXPECT_TRUE(ReadPdfPageBoxes(file).empty()) << file.constData();
}
