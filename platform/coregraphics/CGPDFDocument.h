#pragma once
// A PDF document as CoreGraphics hands it around, freed by its one owner: a client of the
// helper process that holds the file open (PdfHelper.h). A document whose helper failed, past
// its deadline, dead or out of memory, has failed for good: it answers no box and draws no page
// any more, and says so (CGPDFDocumentHasFailed). One whose helper a request to quit stopped
// says so too (CGPDFDocumentWasInterrupted) until that request has been taken without the
// program ending, the quit cancelled: what it is asked next starts a helper on the same file
// again, unless the file has changed since it was opened, which it then says
// (CGPDFDocumentFileHasChanged).

#include <sys/types.h>

#include <QImage>
#include <QSize>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "CoreGraphics.h"
#include "PdfHelper.h"

// What tells a file from another put in its place or from itself rewritten. The time of the last
// change of its status is there beside the modification time, which any tool may put back (as
// `cp -p`, `touch -r` or `rsync -t` do after rewriting a file in place): writing to the file
// moves the change time on, and nothing but the system sets it.
struct PdfFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const PdfFileIdentity& other) const;
};

struct CGPDFDocument {
  // The file as it was opened: nothing when it could not be told.
  std::string path;
  std::optional<PdfFileIdentity> identity;
  // Nil once no helper can be started on the file again.
  std::unique_ptr<PdfHelper> helper;
  // One exchange with the helper at a time, whichever thread draws.
  std::mutex exchange;
  // The pages that are offered.
  int pageCount = 0;
  // The file was found changed when a helper was to be started on it again.
  bool fileChanged = false;

  bool HasPage(int page) const { return page >= 1 && page <= pageCount; }
  bool Failed();
  bool Interrupted();
  bool FileChanged();
  void FinishOpening();
  // The page's crop box as it is shown; nothing when the helper failed.
  std::optional<CGRect> CropBox(int page);
  // The page drawn at that size, its pixels read where the helper left them; nothing when the
  // helper failed.
  std::optional<QImage> Render(int page, QSize size, int renderFlags);

private:
  // The helper's answer, from a helper started again first when a cancelled quit stopped it.
  std::optional<std::string> Ask(const std::string& request);
  void ResumeAfterCancelledQuit();
  // A helper on the file again, greeting as it did when the file was opened; nil when it cannot
  // be had.
  std::unique_ptr<PdfHelper> StartedAgain(const PdfHelperLimits& limits) const;
  bool SameFile() const;
  void GiveUp();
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
// It failed because its file changed, was replaced or went after a request to quit stopped its
// helper: no helper is started on another file than the one that was opened.
bool CGPDFDocumentFileHasChanged(CGPDFDocumentRef document);
