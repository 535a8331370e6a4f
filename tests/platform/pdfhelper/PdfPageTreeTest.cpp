#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include "PdfPageTree.h"

namespace {

// A file of objects "N 0 obj ... endobj" and a trailer naming object 1 as the catalog; its
// missing cross-reference table is rebuilt by the reader, as for many damaged files.
QByteArray Pdf(const std::vector<QByteArray>& objects) {
  QByteArray file = "%PDF-1.4\n";
  int number = 1;
  for (const QByteArray& object : objects) file += QByteArray::number(number++) + " 0 obj\n" + object + "\nendobj\n";
  return file + "trailer\n<< /Size " + QByteArray::number(number) + " /Root 1 0 R >>\n%%EOF\n";
}

// The pages a tree holds, up to `maxPages`, each asked for in turn.
struct Pages {
  bool Readable = false;
  std::vector<PdfPageBox> Boxes;
};

Pages PagesOf(const QString& path, int maxPages = 100) {
  PdfPageTree tree(path);
  Pages pages{tree.Readable(), {}};
  for (int page = 1; page <= maxPages; ++page) {
    const std::optional<PdfPageBox> box = tree.Page(page);
    if (!box) break;
    pages.Boxes.push_back(*box);
  }
  return pages;
}

class PdfPageTreeTest : public ::testing::Test {
protected:
  Pages Read(const QByteArray& bytes, int maxPages = 100) {
    const QString path = dir_.filePath("file.pdf");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    return PagesOf(path, maxPages);
  }
  QString Path(const char* name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
};

}  // namespace

TEST_F(PdfPageTreeTest, FollowsThePageTreeWithInheritanceClippingAndRotation) {
  const Pages tree = Read(Pdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 600 800] /Rotate 90 >>",
      // Inherits both; a font dictionary among the resources must not be taken for the page.
      "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 << /Type /Font /MediaBox [1 2 3 4] >> >> >> >>",
      "<< /Type /Page /Parent 2 0 R /CropBox [500 -10 700 100] /Rotate 0 >>",
      "<< /Type /Page /Parent 2 0 R /CropBox 6 0 R /Rotate -90 >>",
      "[10 220 110.5 20]",
  }));
  ASSERT_TRUE(tree.Readable);
  ASSERT_EQ(tree.Boxes.size(), 3u);
  EXPECT_EQ(tree.Boxes[0].cropBox, QRectF(0, 0, 600, 800));
  EXPECT_EQ(tree.Boxes[0].rotation, 90);
  EXPECT_EQ(tree.Boxes[1].cropBox, QRectF(500, 0, 100, 100));
  EXPECT_EQ(tree.Boxes[1].rotation, 0);
  EXPECT_EQ(tree.Boxes[2].cropBox, QRectF(10, 20, 100.5, 200));
  EXPECT_EQ(tree.Boxes[2].rotation, 270);
}

TEST_F(PdfPageTreeTest, TakesRotationsInWholeQuartersModuloAFullTurn) {
  const std::pair<const char*, int> cases[] = {{"3600000000090", 90}, {"-180", 180}, {"450", 90}, {"100", 90}, {"89", 0}};
  for (const auto& [rotate, degrees] : cases) {
    const Pages tree = Read(Pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        QByteArray("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Rotate ") + rotate + " >>",
    }));
    ASSERT_EQ(tree.Boxes.size(), 1u) << rotate;
    EXPECT_EQ(tree.Boxes[0].rotation, degrees) << rotate;
  }
}

TEST_F(PdfPageTreeTest, ReadsPagesKeptInCompressedObjectStreams) {
  QPDF source;
  source.emptyPDF();
  for (int i = 0; i < 3; ++i) {
    QPDFObjectHandle page = source.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 " + std::to_string(100 + i) + " 50] /Resources << >> >>"));
    source.addPage(page, false);
  }
  const QByteArray path = Path("streams.pdf").toLocal8Bit();
  QPDFWriter writer(source, path.constData());
  writer.setObjectStreamMode(qpdf_o_generate);
  writer.write();
  const Pages tree = PagesOf(Path("streams.pdf"));
  ASSERT_EQ(tree.Boxes.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tree.Boxes[static_cast<size_t>(i)].cropBox, QRectF(0, 0, 100 + i, 50));
  }
}

// Trees that loop, share their branches over and over, or hold more pages than asked for end
// early with the pages found (a walk of every path would not end in a lifetime); a page
// without a media box has the size readers give it.
TEST_F(PdfPageTreeTest, EndsEarlyOnHostileTrees) {
  // Thirty levels, each node listing the next level twice: a billion paths to the one page.
  std::vector<QByteArray> shared = {"<< /Type /Catalog /Pages 2 0 R >>"};
  for (int level = 0; level < 30; ++level) {
    const QByteArray next = QByteArray::number(level + 3) + " 0 R";
    shared.push_back("<< /Type /Pages /Kids [" + next + " " + next + "] /Count 1073741824 >>");
  }
  shared.push_back("<< /Type /Page /MediaBox [0 0 10 10] >>");
  const struct {
    const char* name;
    QByteArray file;
    size_t pages;
  } cases[] = {
      {"a loop", Pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 2 0 R 3 0 R] >>",
                      "<< /Type /Page /MediaBox [0 0 10 10] >>"}), 2},
      {"shared branches", Pdf(shared), 100},
      {"no media box", Pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] >>", "<< /Type /Page >>"}), 1},
  };
  for (const auto& c : cases) {
    const Pages tree = Read(c.file, 100);
    ASSERT_TRUE(tree.Readable) << c.name;
    EXPECT_EQ(tree.Boxes.size(), c.pages) << c.name;
  }
  const Pages noBox = Read(cases[2].file);
  ASSERT_EQ(noBox.Boxes.size(), 1u);
  EXPECT_EQ(noBox.Boxes[0].cropBox, QRectF(0, 0, 612, 792));
}

TEST_F(PdfPageTreeTest, IsUnreadForFilesThatAreNoPDF) {
  EXPECT_FALSE(Read("%PDF-1.4 and nothing more").Readable);
  EXPECT_FALSE(PdfPageTree(Path("missing.pdf")).Readable());
}
