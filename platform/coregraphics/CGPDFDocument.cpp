#include "CGPDFDocument.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "PdfHelperProtocol.h"

namespace {

using namespace PdfHelperProtocol;

// The words of an answer after its first, which must be `word`; nothing for another answer.
std::optional<std::istringstream> AnswerOf(const std::optional<std::string>& line, const char* word) {
  if (!line) return std::nullopt;
  std::istringstream answer(*line);
  std::string first;
  if (!(answer >> first) || first != word) return std::nullopt;
  return answer;
}

// The page count a greeting tells; nothing for another greeting or a count beyond what is offered.
std::optional<int> PagesOf(const std::optional<std::string>& greeting) {
  std::optional<std::istringstream> answer = AnswerOf(greeting, kPages);
  int pages = 0;
  if (!answer || !(*answer >> pages) || pages < 0 || pages > kMaxPages) return std::nullopt;
  return pages;
}

std::optional<PdfFileIdentity> IdentityOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return PdfFileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool IsArgb32(int format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

struct Mapping {
  void* address;
  std::size_t length;
};

void Unmap(void* mapping) {
  const auto* m = static_cast<Mapping*>(mapping);
  munmap(m->address, m->length);
  delete m;
}

// The pixels of the memory file, which the image reads where they lie, taking the file over.
// Only a file sealed against shrinking can be read without the risk of a fault past its end, and
// only one sealed against writing keeps the pixels they were: whatever the helper sends, the
// program maps no more than the size it asked for.
std::optional<QImage> MappedImage(int file, QSize size, QImage::Format format) {
  if (file < 0) return std::nullopt;
  const std::size_t length = std::size_t{4} * size.width() * size.height();
  const int sealed = F_SEAL_SHRINK | F_SEAL_WRITE;
  // -1 for a file that takes no seals, such as a plain file: it is sealed against nothing.
  const int seals = fcntl(file, F_GET_SEALS);
  struct stat status {};
  void* address = MAP_FAILED;
  if (seals >= 0 && (seals & sealed) == sealed && fstat(file, &status) == 0 && std::size_t(status.st_size) >= length)
    address = mmap(nullptr, length, PROT_READ, MAP_SHARED, file, 0);
  close(file);
  if (address == MAP_FAILED) return std::nullopt;
  return QImage(static_cast<const uchar*>(address), size.width(), size.height(), 4 * size.width(), format, Unmap,
                new Mapping{address, length});
}

}  // namespace

bool PdfFileIdentity::operator==(const PdfFileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size && SameTime(modified, other.modified) &&
         SameTime(changed, other.changed);
}

bool CGPDFDocument::Failed() {
  const std::lock_guard lock(exchange);
  return !helper || !helper->Running();
}

bool CGPDFDocument::Interrupted() {
  const std::lock_guard lock(exchange);
  return helper && helper->Interrupted();
}

bool CGPDFDocument::FileChanged() {
  const std::lock_guard lock(exchange);
  return fileChanged;
}

void CGPDFDocument::FinishOpening() {
  const std::lock_guard lock(exchange);
  if (helper) helper->FinishOpening();
}

std::optional<CGRect> CGPDFDocument::CropBox(int page) {
  const std::lock_guard lock(exchange);
  std::optional<std::istringstream> answer = AnswerOf(Ask(std::string(kBox) + " " + std::to_string(page)), kBox);
  CGRect box{};
  if (answer && *answer >> box.origin.x >> box.origin.y >> box.size.width >> box.size.height) return box;
  GiveUp();
  return std::nullopt;
}

std::optional<QImage> CGPDFDocument::Render(int page, QSize size, int renderFlags) {
  const std::lock_guard lock(exchange);
  std::ostringstream request;
  request << kDraw << ' ' << page << ' ' << size.width() << ' ' << size.height() << ' ' << renderFlags;
  std::optional<std::istringstream> answer = AnswerOf(Ask(request.str()), kPixels);
  int width = 0, height = 0, format = 0;
  qsizetype bytesPerLine = 0;
  if (answer && *answer >> width >> height >> format >> bytesPerLine && QSize(width, height) == size && IsArgb32(format) &&
      bytesPerLine == qsizetype{4} * width)
    if (std::optional<QImage> image = MappedImage(helper->TakeFile(), size, QImage::Format(format))) return image;
  GiveUp();
  return std::nullopt;
}

std::optional<std::string> CGPDFDocument::Ask(const std::string& request) {
  ResumeAfterCancelledQuit();
  return helper ? helper->Ask(request) : std::nullopt;
}

// The request to quit that stopped the helper has been taken when none waits any more: the
// program goes on (the quit was cancelled, or the document is saved before it ends), and so does
// the document. While one waits, the helper stays stopped, as a new one would be at once.
void CGPDFDocument::ResumeAfterCancelledQuit() {
  if (!helper || !helper->Interrupted() || PdfHelperQuitRequested()) return;
  // With the bounds the first helper had.
  const PdfHelperLimits limits = helper->Limits();
  helper.reset();
  helper = StartedAgain(limits);
  fileChanged = !helper && !SameFile();
}

std::unique_ptr<PdfHelper> CGPDFDocument::StartedAgain(const PdfHelperLimits& limits) const {
  if (!SameFile()) return nullptr;
  std::unique_ptr<PdfHelper> again = PdfHelper::Start(path, limits);
  if (!again) return nullptr;
  const std::optional<std::string> greeting = again->Greeting();
  // Stopped by another request to quit: started again once that one is taken too.
  if (again->Interrupted()) return again;
  // Checked again once the helper has opened it: the file it opened is the one that was.
  if (PagesOf(greeting) != pageCount || !SameFile()) return nullptr;
  again->FinishOpening();
  return again;
}

bool CGPDFDocument::SameFile() const { return identity && IdentityOf(path) == identity; }

void CGPDFDocument::GiveUp() {
  if (helper) helper->Stop();
}

CGPDFDocumentOpening CGPDFDocumentOpen(const char* utf8Path) {
  if (!utf8Path) return {};
  auto document = std::make_unique<CGPDFDocument>();
  document->path = utf8Path;
  // Before the helper opens it: a file changed meanwhile is not taken for the one it opened.
  document->identity = IdentityOf(document->path);
  document->helper = PdfHelper::Start(utf8Path, PdfHelperLimitsInForce());
  if (!document->helper) return {nullptr, true};
  const std::optional<std::string> greeting = document->helper->Greeting();
  if (document->helper->Interrupted()) return {.interrupted = true};
  if (greeting == kUnreadable) return {};
  const std::optional<int> pages = PagesOf(greeting);
  if (!pages) return {nullptr, true};
  document->pageCount = *pages;
  return {document.release(), false};
}

void CGPDFDocumentFinishOpening(CGPDFDocumentRef document) {
  if (document) document->FinishOpening();
}

bool CGPDFDocumentHasFailed(CGPDFDocumentRef document) { return document && document->Failed(); }

bool CGPDFDocumentWasInterrupted(CGPDFDocumentRef document) { return document && document->Interrupted(); }

bool CGPDFDocumentFileHasChanged(CGPDFDocumentRef document) { return document && document->FileChanged(); }

extern "C" {

CGPDFDocumentRef CGPDFDocumentCreateWithPath(const char* utf8Path) {
  const CGPDFDocumentRef document = CGPDFDocumentOpen(utf8Path).document;
  CGPDFDocumentFinishOpening(document);
  return document;
}

void CGPDFDocumentRelease(CGPDFDocumentRef document) { delete document; }

int CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document) { return document ? document->pageCount : 0; }

CGRect CGPDFDocumentGetCropBox(CGPDFDocumentRef document, int page) {
  if (!document || !document->HasPage(page)) return CGRect{};
  return document->CropBox(page).value_or(CGRect{});
}

}  // extern "C"
