#include "CGPDFDocument.h"

#include <algorithm>

namespace {
// No more pages than this are offered: what a document keeps per page stays within a fixed
// budget, whatever count a file claims.
constexpr int kMaxPages = 65536;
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
  document->tree = std::make_unique<PdfPageTree>(path);
  // Without a readable page tree only the first page is offered: looking for the others through
  // a damaged structure could take any time.
  document->pageCount = std::min(document->pdf.pageCount(), document->tree->Readable() ? kMaxPages : 1);
  return document;
}

void CGPDFDocumentRelease(CGPDFDocumentRef document) { delete document; }

int CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document) { return document ? document->pageCount : 0; }

// The size is that of the page as it is shown, its rotation applied, so that the page fills a
// picture of that size. Without a readable page tree the renderer tells it; a page that the
// tree does not hold, whatever count the file claims, has no size.
CGRect CGPDFDocumentGetCropBox(CGPDFDocumentRef document, int page) {
  if (!document || !document->HasPage(page)) return CGRect{};
  if (!document->tree->Readable()) {
    const QSizeF size = document->pdf.pagePointSize(page - 1);
    return CGRect{{0, 0}, {size.width(), size.height()}};
  }
  const std::optional<PdfPageBox> box = document->tree->Page(page);
  if (!box) return CGRect{};
  const QRectF& crop = box->cropBox;
  const bool sideways = box->rotation == 90 || box->rotation == 270;
  const QSizeF shown = sideways ? crop.size().transposed() : crop.size();
  return CGRect{{crop.x(), crop.y()}, {shown.width(), shown.height()}};
}

}  // extern "C"
