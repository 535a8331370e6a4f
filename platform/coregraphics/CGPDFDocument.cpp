#include "CGPDFDocument.h"

#include <QFile>

#include "PdfPageBoxes.h"

namespace {

std::vector<std::optional<PdfPageBox>> ReadPageBoxes(const QString& path, int pageCount) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return {};
  const uchar* bytes = file.map(0, file.size());
  if (!bytes) return {};
  auto boxes = ReadPdfPageBoxes(QByteArrayView(bytes, file.size()));
  file.unmap(const_cast<uchar*>(bytes));
  if (static_cast<int>(boxes.size()) != pageCount) return {};
  return boxes;
}

}  // namespace

extern "C" {

CGPDFDocumentRef CGPDFDocumentCreateWithPath(const char* utf8Path) {
  if (!utf8Path) return nullptr;
  auto* document = new CGPDFDocument;
  const QString path = QString::fromUtf8(utf8Path);
  if (document->pdf.load(path) != QPdfDocument::Error::None) {
    document->pdf.close();
    delete document;
    return nullptr;
  }
  document->pageBoxes = ReadPageBoxes(path, document->pdf.pageCount());
  return document;
}

void CGPDFDocumentRelease(CGPDFDocumentRef document) { delete document; }

int CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document) {
  return document ? document->pdf.pageCount() : 0;
}

// The size is that of the page as it is shown, its rotation applied, so that the page fills a
// picture of that size. Pages whose box could not be read from the file ask the renderer.
CGRect CGPDFDocumentGetCropBox(CGPDFDocumentRef document, int page) {
  if (!document || !document->HasPage(page)) return CGRect{};
  const std::optional<PdfPageBox> box =
      document->pageBoxes.empty() ? std::nullopt : document->pageBoxes[static_cast<size_t>(page - 1)];
  if (!box) {
    const QSizeF size = document->pdf.pagePointSize(page - 1);
    return CGRect{{0, 0}, {size.width(), size.height()}};
  }
  const QRectF& crop = box->cropBox;
  const bool sideways = box->rotation == 90 || box->rotation == 270;
  const QSizeF shown = sideways ? crop.size().transposed() : crop.size();
  return CGRect{{crop.x(), crop.y()}, {shown.width(), shown.height()}};
}

}  // extern "C"
