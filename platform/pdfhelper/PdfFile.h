#pragma once
// The PDF that the helper holds open: QtPdf draws its pages, and their boxes come from its page
// tree read with qpdf (PdfPageTree.h), as far as they are asked for.

#include <QImage>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QRectF>
#include <memory>

#include "PdfPageTree.h"

class PdfFile {
public:
  // False when QtPdf cannot open the file as a PDF.
  bool Open(const QString& path);
  int PageCount() const { return pageCount_; }
  // The crop box as the page is shown, its rotation applied, in PDF units; empty for a page
  // outside the document or that the tree does not hold.
  QRectF CropBox(int page);
  // The page at that size in pixels; a null image when it could not be drawn.
  QImage Render(int page, QSize size, QPdfDocumentRenderOptions::RenderFlags flags);

private:
  bool HasPage(int page) const { return page >= 1 && page <= pageCount_; }

  QPdfDocument pdf_;
  std::unique_ptr<PdfPageTree> tree_;
  int pageCount_ = 0;
};
