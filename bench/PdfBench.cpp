// Page 1 of real PDFs made into a picture at its crop box's size, as the importer makes it, and
// once at 12 times that size:
// through the PDF helper process, which the program starts for the file, against drawing it in
// the program's own process with QtPdf and the page tree read with qpdf, the way it was done
// before the helper (kept here only as the floor). Each figure comes from a fresh process, the
// two ways alternated A B A B; the helper's own peak memory is given beside the program's.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "CGPDFDocumentZRK.h"
#include "DrawCGPDFDocumentZRK.h"
#include "FolderItem.h"
#include "FreshProcess.h"
#include "PdfPageTree.h"
#include "PicLoader.h"
#include "Picture.h"
#include "PictureQt.h"
#include "PluginHost.h"

namespace {

// A page drawn this many times its size: a very large picture, where the pixels' way from the
// helper to the program counts most.
constexpr int kLargeScale = 12;
const char* const kDefaultPdfs[] = {"/usr/share/doc/libtasn1-doc/libtasn1.pdf",
                                    "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf"};

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The page's crop box in whole pixels, `scale` times its size.
QSize Scaled(QSizeF box, int scale) { return (box * scale).toSize(); }

// The floor: the page's box from its page tree, the page drawn by QtPdf in this process.
std::shared_ptr<Picture> InProcessPage(const QString& path, int scale) {
  QPdfDocument pdf;
  if (pdf.load(path) != QPdfDocument::Error::None) return nullptr;
  PdfPageTree tree(path);
  const std::optional<PdfPageBox> box = tree.Page(1);
  if (!box) return nullptr;
  const QSize size = Scaled(box->cropBox.size(), scale);
  QPdfDocumentRenderOptions options;
  options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
  const QImage page = pdf.render(0, size, options);
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).drawImage(QPoint(), page);
  return PictureQt::FromImage(picture);
}

// As the importer draws a page: the document opened, its box asked for, the page drawn by
// the plug-in into a new picture, all through the helper.
std::shared_ptr<Picture> HelperPage(const QString& path, int scale) {
  const std::shared_ptr<CGPDFDocumentZRK> document = OpenAsCGPDFDocumentZRK(*GetFolderItem(path.toStdString()));
  const std::shared_ptr<CGRectZRK> box = document ? document->CropBox(1) : nullptr;
  if (!box) return nullptr;
  document->FinishOpening();
  const QSize size = Scaled(QSizeF(box->Width, box->Height), scale);
  const std::shared_ptr<Picture> picture = NewPicture(size.width(), size.height());
  const auto target = std::make_shared<CGRectZRK>(CGRectZRK{0, 0, double(size.width()), double(size.height())});
  DrawCGPDFDocumentZRK(RuntimeLookupPluginEntrypoint(PicLoader::kDrawCGPDFDocumentDeclaration), picture->Graphics(),
                       document, target, 1);
  return picture;
}

// Children: "in-process <file> <scale>" or "helper <file> <scale>".
int RunCase(const std::vector<std::string>& arguments) {
  const QString path = QString::fromStdString(arguments.at(1));
  const int scale = std::stoi(arguments.at(2));
  qputenv("PLUMARO_PLUGINS", PLUMARO_PLUGIN_DIR);
  RuntimeInitExternalClasses();
  std::shared_ptr<Picture> page;
  const double ms =
      Milliseconds([&] { page = arguments.at(0) == "helper" ? HelperPage(path, scale) : InProcessPage(path, scale); });
  if (!page) return FreshProcess::ReportFailure("no page drawn");
  const std::string size = std::to_string(page->Width()) + "x" + std::to_string(page->Height());
  // The helper has been reaped with its document: its peak is that of the children.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  char helperPeak[32];
  std::snprintf(helperPeak, sizeof helperPeak, "%.1f", children.ru_maxrss / 1024.0);
  return FreshProcess::Report(ms, size + " " + helperPeak);
}

// Page 1 at `scale` times its size, through the helper against drawn in the program's own process.
void Compare(const std::string& pdf, int scale) {
  const std::string times = std::to_string(scale);
  const FreshProcess::Comparison page =
      FreshProcess::Compare(FreshProcess::Case({"helper", pdf, times}), FreshProcess::Case({"in-process", pdf, times}));
  char note[200];
  std::snprintf(note, sizeof note, "median %+.1f ms%s; page, and the helper's own peak MB: %s",
                page.Subject.MedianMilliseconds - page.Reference.MedianMilliseconds,
                scale == 1 ? " (target: at most +50 ms)" : "", page.Subject.Note.c_str());
  FreshProcess::Print(pdf + ", page 1 at " + times + " x its size, through the helper", "drawn in the program's own process",
                      page, note);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (FreshProcess::IsChild(argc, argv)) return RunCase(FreshProcess::CaseArguments(argc, argv));
  std::vector<std::string> pdfs(argv + 1, argv + argc);
  if (pdfs.empty()) pdfs.assign(std::begin(kDefaultPdfs), std::end(kDefaultPdfs));
  std::printf("Page 1 of each PDF drawn at its crop box's size, then at %d times it (about 70 megapixels), %d pairs of "
              "fresh processes alternated\n",
              kLargeScale, FreshProcess::Pairs);
  for (const std::string& pdf : pdfs) Compare(pdf, 1);
  Compare(pdfs.front(), kLargeScale);
  return 0;
}
