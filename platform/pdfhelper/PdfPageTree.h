#pragma once
// The crop box and rotation of a PDF's pages, read from its page tree with qpdf: QtPdf gives a
// page's size but not where its crop box starts, and asking it for the size loads the page.
//
// The tree is walked only as far as the pages asked for, so that the first page of a long
// document costs what that of a short one does. The walk is bounded whatever the file: a fixed
// depth, and a fixed number of visits for each page it may find, so a tree that loops, shares
// its branches over and over or claims pages it does not hold ends early instead of running
// for minutes.

#include <QFile>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QPDF;

struct PdfPageBox {
  QRectF cropBox;     // limited to the media box, in PDF units
  int rotation = 0;   // clockwise quarter turns in degrees: 0, 90, 180 or 270
};

class PdfPageTree {
public:
  // Reads the file's structure; pages are not looked at yet.
  explicit PdfPageTree(const QString& path);
  ~PdfPageTree();
  PdfPageTree(const PdfPageTree&) = delete;
  PdfPageTree& operator=(const PdfPageTree&) = delete;

  // False when qpdf cannot read the file's structure at all.
  bool Readable() const { return pdf_ != nullptr; }
  // The box of page `page`, from 1; nothing for a page the tree does not hold. A page without a
  // media box has the size readers give it: US Letter, 612 x 792.
  std::optional<PdfPageBox> Page(int page);
  // The pages the tree holds, found by walking it up to `limit` pages.
  int CountUpTo(int limit);

private:
  // Walks the tree again from its root until `pages` pages are found or it ends.
  void WalkTo(int pages);

  QFile file_;
  const uchar* bytes_ = nullptr;
  std::unique_ptr<QPDF> pdf_;
  std::vector<PdfPageBox> pages_;
  // The tree holds no more pages than found: it has been walked to its end.
  bool complete_ = false;
};
