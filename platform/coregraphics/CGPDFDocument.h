#pragma once
// A PDF document as CoreGraphics hands it around: a handle over QtPdf, freed by its one owner.
// The pages' boxes come from the page tree (PdfPageTree.h).

#include <QImage>
#include <QPdfDocument>
#include <QSize>
#include <vector>

#include "CoreGraphics.h"
#include "PdfPageTree.h"

struct CGPDFDocument {
  QPdfDocument pdf;
  // The pages that are offered: QtPdf's count, held to the pages the page tree really has.
  int pageCount = 0;
  std::vector<PdfPageBox> pageBoxes;  // one per page, or empty when the page tree is unreadable

  bool HasPage(int page) const { return page >= 1 && page <= pageCount; }
  QImage Render(int page, QSize size, QPdfDocumentRenderOptions options) {
    return pdf.render(page - 1, size, options);
  }
};
