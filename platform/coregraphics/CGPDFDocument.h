#pragma once
// A PDF document as CoreGraphics hands it around, freed by its one owner: a client of the
// helper process that holds the file open (PdfHelper.h). A document whose helper failed, past
// its deadline, dead or out of memory, has failed for good: it answers no box and draws no page
// any more, and says so (CGPDFDocumentHasFailed).

#include <QImage>
#include <QSize>
#include <memory>
#include <mutex>
#include <optional>

#include "CoreGraphics.h"
#include "PdfHelper.h"

struct CGPDFDocument {
  std::unique_ptr<PdfHelper> helper;
  // One exchange with the helper at a time, whichever thread draws.
  std::mutex exchange;
  // The pages that are offered.
  int pageCount = 0;

  bool HasPage(int page) const { return page >= 1 && page <= pageCount; }
  bool Failed();
  bool Interrupted();
  // The page's crop box as it is shown; nothing when the helper failed.
  std::optional<CGRect> CropBox(int page);
  // The page drawn at that size, its pixels read where the helper left them; nothing when the
  // helper failed.
  std::optional<QImage> Render(int page, QSize size, int renderFlags);
};

// What opening a PDF came to: a document, or none with the reason.
struct CGPDFDocumentOpening {
  CGPDFDocumentRef document = nullptr;
  // The helper ran past its deadline, died or could not be started: whether the file is a PDF
  // is not known.
  bool failed = false;
  // A request to quit the program ended the wait for the helper, which was stopped.
  bool interrupted = false;
};
// The document is still being opened: what it is asked until CGPDFDocumentFinishOpening is
// answered within the opening's deadline, which holds for the whole of it.
CGPDFDocumentOpening CGPDFDocumentOpen(const char* utf8Path);
void CGPDFDocumentFinishOpening(CGPDFDocumentRef document);

// The document's helper failed: what it was asked since it was opened may be missing.
bool CGPDFDocumentHasFailed(CGPDFDocumentRef document);
// It failed because a request to quit the program ended a wait for it.
bool CGPDFDocumentWasInterrupted(CGPDFDocumentRef document);
