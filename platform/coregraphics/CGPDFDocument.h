#pragma once
// A PDF document as CoreGraphics hands it around: a handle over QtPdf, freed by its one owner.

#include <QImage>
#include <QPdfDocument>
#include <QRectF>
#include <optional>
#include <vector>

#include "CoreGraphics.h"
#include "PdfPageBoxes.h"

struct CGPDFDocument {
  QPdfDocument pdf;
  std::vector<std::optional<PdfPageBox>> pageBoxes;  // one per page, or empty when unreadable

  bool HasPage(int page) const { return page >= 1 && page <= pdf.pageCount(); }
  QImage Render(int page, QSize size, QPdfDocumentRenderOptions options) {
    return pdf.render(page - 1, size, options);
  }
};
