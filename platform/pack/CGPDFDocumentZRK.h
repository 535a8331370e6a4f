#pragma once
// A PDF document of the pack: its pages, their crop boxes, and the CoreGraphics handle that
// the PDF drawing plug-in receives. A file that the PDF helper gave up on, past its deadline,
// dead or out of memory, raises IOException instead of giving a document, a box or a page:
// such a file is unreadable, not a PDF without pages nor a blank one. A helper that a request to
// quit the program stopped raises QuitInterruptionException, until the quit is cancelled and a
// new helper starts on the file (CGPDFDocument.h): that says nothing of the file. A file that
// has changed since it was opened is not drawn again: FileChangedException names it.

#include <cstdint>
#include <memory>

#include "CGRectZRK.h"
#include "CoreGraphics.h"

class FolderItem;

class CGPDFDocumentZRK {
public:
  // Takes over one reference to the handle.
  explicit CGPDFDocumentZRK(CGPDFDocumentRef handle) : handle_(handle) {}
  ~CGPDFDocumentZRK() { CGPDFDocumentRelease(handle_); }
  CGPDFDocumentZRK(const CGPDFDocumentZRK&) = delete;
  CGPDFDocumentZRK& operator=(const CGPDFDocumentZRK&) = delete;

  static constexpr const char* kFailedMessage = "The PDF helper gave up on the file";
  // Raises IOException when the document's helper has failed, QuitInterruptionException when
  // a request to quit stopped it, FileChangedException when its file changed after that.
  static void RaiseIfFailed(CGPDFDocumentRef handle);

  // The document is opened: its boxes, asked for until now within the one deadline of the
  // opening, have the deadline of each answer from now on.
  void FinishOpening() const;

  int32_t PageCount() const { return CGPDFDocumentGetNumberOfPages(handle_); }
  // The crop box of a page numbered from 1; nil for a page outside the document.
  std::shared_ptr<CGRectZRK> CropBox(int32_t page) const;

  CGPDFDocumentRef Handle() const { return handle_; }

private:
  CGPDFDocumentRef handle_;
};

// Nil when the file is no readable PDF; IOException when the helper gave up on it,
// QuitInterruptionException when a request to quit stopped it. The document
// is still being opened (FinishOpening): what it is asked until then comes within what is left
// of the opening's deadline.
std::shared_ptr<CGPDFDocumentZRK> OpenAsCGPDFDocumentZRK(const FolderItem& file);
