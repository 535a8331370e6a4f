#include "PdfFile.h"

#include <algorithm>

#include "PdfHelperProtocol.h"

bool PdfFile::Open(const QString& path) {
  if (pdf_.load(path) != QPdfDocument::Error::None) return false;
  tree_ = std::make_unique<PdfPageTree>(path);
  // Without a readable page tree only the first page is offered: looking for the others through
  // a damaged structure could take any time.
  pageCount_ = std::min(pdf_.pageCount(), tree_->Readable() ? PdfHelperProtocol::kMaxPages : 1);
  return true;
}

// The size is that of the page as it is shown, so that the page fills a picture of that size.
// Without a readable page tree the renderer tells it; a page that the tree does not hold,
// whatever count the file claims, has no size.
QRectF PdfFile::CropBox(int page) {
  if (!HasPage(page)) return {};
  if (!tree_->Readable()) return QRectF(QPointF(0, 0), pdf_.pagePointSize(page - 1));
  const std::optional<PdfPageBox> box = tree_->Page(page);
  if (!box) return {};
  const QRectF& crop = box->cropBox;
  const bool sideways = box->rotation == 90 || box->rotation == 270;
  return QRectF(crop.topLeft(), sideways ? crop.size().transposed() : crop.size());
}

QImage PdfFile::Render(int page, QSize size, QPdfDocumentRenderOptions::RenderFlags flags) {
  if (!HasPage(page) || size.isEmpty()) return {};
  QPdfDocumentRenderOptions options;
  options.setRenderFlags(flags);
  return pdf_.render(page - 1, size, options);
}
