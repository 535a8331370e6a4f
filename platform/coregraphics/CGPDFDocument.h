#pragma once
// A PDF document as CoreGraphics hands it around: a handle over QtPdf, freed by its one owner.
// The pages' boxes come from the page tree (PdfPageTree.h), read as far as they are asked for.

#include <QImage>
#include <QPdfDocument>
#include <QSize>
#include <memory>

#include "CoreGraphics.h"
#include "PdfPageTree.h"

struct CGPDFDocument {
  QPdfDocument pdf;
  // The pages that are offered: QtPdf's count, held to a fixed maximum.
  int pageCount = 0;
  std::unique_ptr<PdfPageTree> tree;

  bool HasPage(int page) const { return page >= 1 && page <= pageCount; }
  QImage Render(int page, QSize size, QPdfDocumentRenderOptions options) {
    return pdf.render(page - 1, size, options);
  }
};
