// Page 1 of real PDFs made into a picture at its crop box's size, as the importer makes it:
// through the PDF helper process, which the program starts for the file, against drawing it in
// the program's own process with QtPdf and the page tree read with qpdf, the way it was done
// before the helper (kept here only as the floor). Each figure comes from a fresh process, the
// two ways alternated A B A B; the helper's own peak memory is given beside the program's.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "FolderItem.h"
#include "FreshProcess.h"
#include "PdfPageTree.h"
#include "PicList.h"
#include "PicLoader.h"
#include "Picture.h"
#include "PictureQt.h"
#include "PluginHost.h"

namespace {

constexpr int kPairs = 7;
const char* const kDefaultPdfs[] = {"/usr/share/doc/libtasn1-doc/libtasn1.pdf",
                                    "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf"};

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The floor: the page's box from its page tree, the page drawn by QtPdf in this process.
std::shared_ptr<Picture> InProcessPage(const QString& path) {
  QPdfDocument pdf;
  if (pdf.load(path) != QPdfDocument::Error::None) return nullptr;
  PdfPageTree tree(path);
  const std::optional<PdfPageBox> box = tree.Page(1);
  if (!box) return nullptr;
  const QSize size = box->cropBox.size().toSize();
  QPdfDocumentRenderOptions options;
  options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
  const QImage page = pdf.render(0, size, options);
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).drawImage(QPoint(), page);
  return PictureQt::FromImage(picture);
}

std::shared_ptr<Picture> HelperPage(const QString& path) {
  const std::shared_ptr<PicList> list = PicLoader::LoadPDF(GetFolderItem(path.toStdString()));
  return list && list->Count() > 0 ? list->Get(0) : nullptr;
}

// Children: "in-process <file>" or "helper <file>".
int RunCase(const std::vector<std::string>& arguments) {
  const QString path = QString::fromStdString(arguments.at(1));
  qputenv("PLUMARO_PLUGINS", PLUMARO_PLUGIN_DIR);
  RuntimeInitExternalClasses();
  PicLoader::BindPluginEntrypoints(RuntimeLookupPluginEntrypoint);
  std::shared_ptr<Picture> page;
  const double ms = Milliseconds([&] { page = arguments.at(0) == "helper" ? HelperPage(path) : InProcessPage(path); });
  if (!page) return FreshProcess::ReportFailure("no page drawn");
  const std::string size = std::to_string(page->Width()) + "x" + std::to_string(page->Height());
  // The helper has been reaped with its document: its peak is that of the children.
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  char helperPeak[32];
  std::snprintf(helperPeak, sizeof helperPeak, "%.1f", children.ru_maxrss / 1024.0);
  return FreshProcess::Report(ms, size + " " + helperPeak);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Compare(const std::string& pdf) {
  std::printf("\n%s\n  pair  in-process ms (peak MB)   helper ms (program peak MB + helper peak MB)   ratio   difference ms\n",
              pdf.c_str());
  std::vector<double> ratios, differences;
  for (int pair = 1; pair <= kPairs; ++pair) {
    const FreshProcess::Figure floor = FreshProcess::Run({"in-process", pdf});
    const FreshProcess::Figure helper = FreshProcess::Run({"helper", pdf});
    if (!floor.Ok || !helper.Ok) {
      std::printf("  %4d  failed\n", pair);
      continue;
    }
    ratios.push_back(helper.Milliseconds / floor.Milliseconds);
    differences.push_back(helper.Milliseconds - floor.Milliseconds);
    const std::string helperPeak = helper.Note.substr(helper.Note.find(' ') + 1);
    std::printf("  %4d  %8.1f (%6.1f)            %8.1f (%6.1f + %s)                          %5.2f   %+7.1f   page %s\n", pair,
                floor.Milliseconds, floor.PeakMB, helper.Milliseconds, helper.PeakMB, helperPeak.c_str(), ratios.back(),
                differences.back(), helper.Note.substr(0, helper.Note.find(' ')).c_str());
  }
  if (ratios.empty()) return;
  std::printf("  ratio helper / in-process: min %.2f, median %.2f; difference: min %+.1f ms, median %+.1f ms (target: at most +50 ms)\n",
              *std::min_element(ratios.begin(), ratios.end()), Median(ratios),
              *std::min_element(differences.begin(), differences.end()), Median(differences));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (FreshProcess::IsChild(argc, argv)) return RunCase(FreshProcess::CaseArguments(argc, argv));
  std::vector<std::string> pdfs(argv + 1, argv + argc);
  if (pdfs.empty()) pdfs.assign(std::begin(kDefaultPdfs), std::end(kDefaultPdfs));
  std::printf("Page 1 of each PDF drawn at its crop box's size, %d pairs of fresh processes, in-process first\n", kPairs);
  for (const std::string& pdf : pdfs) Compare(pdf);
  return 0;
}
