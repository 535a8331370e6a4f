#pragma once
// The crop box and rotation of a PDF's pages, read from its page tree with qpdf: QtPdf gives a
// page's size but not where its crop box starts, and asking it for the size loads the page.
//
// The walk is bounded, whatever the file: at most maxPages pages, a fixed depth, and a fixed
// number of visits for each page it may find, so a tree that loops, shares its branches over
// and over or claims pages it does not hold ends early instead of running for minutes.

#include <QRectF>
#include <QString>
#include <vector>

struct PdfPageBox {
  QRectF cropBox;     // limited to the media box, in PDF units
  int rotation = 0;   // clockwise quarter turns in degrees: 0, 90, 180 or 270
};

struct PdfPageTree {
  // False when qpdf could not read the file's structure at all.
  bool Read = false;
  // One entry per page found, in page order. A page without a media box has the size readers
  // give it: US Letter, 612 x 792.
  std::vector<PdfPageBox> Pages;
};

PdfPageTree ReadPdfPageTree(const QString& path, int maxPages);
