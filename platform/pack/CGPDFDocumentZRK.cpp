/*
 * Opens PDF documents through the CGPDFDocument functions and turns the failure states kept on a
 * handle into exceptions.
 */
#include "CGPDFDocumentZRK.h"

#include "CGPDFDocument.h"
#include "FolderItem.h"
#include "RuntimeException.h"

void CGPDFDocumentZRK::RaiseIfFailed(CGPDFDocumentRef handle) {
  // Interruption is tested first: a handle that is both interrupted and failed reports the quit,
  // not an unreadable file.
  if (CGPDFDocumentWasInterrupted(handle)) throw QuitInterruptionException();
  if (CGPDFDocumentFileHasChanged(handle)) throw FileChangedException(handle->path);
  if (CGPDFDocumentHasFailed(handle)) throw IOException(kFailedMessage);
}

void CGPDFDocumentZRK::FinishOpening() const { CGPDFDocumentFinishOpening(handle_); }

std::shared_ptr<CGRectZRK> CGPDFDocumentZRK::CropBox(int32_t page) const {
  if (page < 1 || page > PageCount()) return nullptr;
  const CGRect box = CGPDFDocumentGetCropBox(handle_, page);
  // Checked after the call, since a failure while fetching the box shows on the handle; the box is
  // then dropped.
  RaiseIfFailed(handle_);
  return std::make_shared<CGRectZRK>(CGRectZRK{box.origin.x, box.origin.y, box.size.width, box.size.height});
}

std::shared_ptr<CGPDFDocumentZRK> OpenAsCGPDFDocumentZRK(const FolderItem& file) {
  if (file.Directory()) return nullptr;
  const CGPDFDocumentOpening opening = CGPDFDocumentOpen(file.AbsolutePath().c_str());
  if (opening.interrupted) throw QuitInterruptionException();
  if (opening.failed) throw IOException(CGPDFDocumentZRK::kFailedMessage);
  return opening.document ? std::make_shared<CGPDFDocumentZRK>(opening.document) : nullptr;
}
