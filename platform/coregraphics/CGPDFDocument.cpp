#include "CGPDFDocument.h"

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

bool IsArgb32(int format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool CGPDFDocument::Failed() {
  const std::lock_guard lock(exchange);
  return !helper->Running();
}

std::optional<CGRect> CGPDFDocument::CropBox(int page) {
  const std::lock_guard lock(exchange);
  std::optional<std::istringstream> answer = AnswerOf(helper->Ask(std::string(kBox) + " " + std::to_string(page)), kBox);
  CGRect box{};
  if (answer && *answer >> box.origin.x >> box.origin.y >> box.size.width >> box.size.height) return box;
  helper->Stop();
  return std::nullopt;
}

// The pixels come straight into an image of the size asked for, in one of the formats a page
// is drawn in: whatever the helper says, the program allocates no more than it asked.
std::optional<QImage> CGPDFDocument::Render(int page, QSize size, int renderFlags) {
  const std::lock_guard lock(exchange);
  std::ostringstream request;
  request << kDraw << ' ' << page << ' ' << size.width() << ' ' << size.height() << ' ' << renderFlags;
  std::optional<std::istringstream> answer = AnswerOf(helper->Ask(request.str()), kPixels);
  int width = 0, height = 0, format = 0;
  qsizetype bytesPerLine = 0;
  if (answer && *answer >> width >> height >> format >> bytesPerLine && QSize(width, height) == size && IsArgb32(format)) {
    QImage image(size, QImage::Format(format));
    if (!image.isNull() && image.bytesPerLine() == bytesPerLine && helper->ReadFollowing(image.bits(), image.sizeInBytes()))
      return image;
  }
  helper->Stop();
  return std::nullopt;
}

CGPDFDocumentOpening CGPDFDocumentOpen(const char* utf8Path) {
  if (!utf8Path) return {};
  auto document = std::make_unique<CGPDFDocument>();
  document->helper = PdfHelper::Start(utf8Path, PdfHelperLimitsInForce());
  if (!document->helper) return {nullptr, true};
  const std::optional<std::string> greeting = document->helper->Greeting();
  if (greeting == kUnreadable) return {};
  std::optional<std::istringstream> answer = AnswerOf(greeting, kPages);
  int pages = 0;
  if (!answer || !(*answer >> pages) || pages < 0 || pages > kMaxPages) return {nullptr, true};
  document->pageCount = pages;
  return {document.release(), false};
}

bool CGPDFDocumentHasFailed(CGPDFDocumentRef document) { return document && document->Failed(); }

extern "C" {

CGPDFDocumentRef CGPDFDocumentCreateWithPath(const char* utf8Path) { return CGPDFDocumentOpen(utf8Path).document; }

void CGPDFDocumentRelease(CGPDFDocumentRef document) { delete document; }

int CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef document) { return document ? document->pageCount : 0; }

CGRect CGPDFDocumentGetCropBox(CGPDFDocumentRef document, int page) {
  if (!document || !document->HasPage(page)) return CGRect{};
  return document->CropBox(page).value_or(CGRect{});
}

}  // extern "C"
