#pragma once
// The crop box and rotation of every page, read from the file's page tree: QtPdf gives a
// page's size but not where its crop box starts, and asking it for the size loads the page,
// which for a long document costs far more than reading the page tree once.

#include <QByteArrayView>
#include <QRectF>
#include <optional>
#include <vector>

struct PdfPageBox {
  QRectF cropBox;     // limited to the media box, in PDF units
  int rotation = 0;   // clockwise quarter turns in degrees: 0, 90, 180 or 270
};

// One entry per page in page order, none for a page without a readable box. Empty when the
// page tree cannot be followed, as in files whose page dictionaries are compressed.
std::vector<std::optional<PdfPageBox>> ReadPdfPageBoxes(QByteArrayView file);
