#include "PrinterSetup.h"

#include <algorithm>

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "AtomicFile.h"
#include "FileError.h"
#include "Graphics.h"
#include "PaintSurface.h"
#include "RuntimeException.h"
#include "SystemServices.h"

namespace {
constexpr int kMostDotsPerInch = 300;

QRect PaintRect(const QPrinter& printer) { return printer.pageLayout().paintRectPixels(printer.resolution()); }
QRect PaperRect(const QPrinter& printer) { return printer.pageLayout().fullRectPixels(printer.resolution()); }

// The page's pixels at the printer's resolution or below it: never above kMostDotsPerInch,
// and never beyond the picture budget, however large the sheet.
QSize RasterSize(const QPrinter& printer) {
  const QSize dots = PaintRect(printer).size();
  double scale = std::min(1.0, static_cast<double>(kMostDotsPerInch) / std::max(printer.resolution(), 1));
  while (!FitsPictureBudget(static_cast<int64_t>(dots.width() * scale), static_cast<int64_t>(dots.height() * scale)))
    scale /= 2;
  return {std::max(static_cast<int>(dots.width() * scale), 1), std::max(static_cast<int>(dots.height() * scale), 1)};
}

// A job's painter, on the printer or, for a printer that prints into a file, on a PDF of the
// same page written into that file as a document is. Qt's own PDF printing opens the file by
// its name and truncates it: a pipe nobody reads would keep the program waiting in open() for
// good, a device would be written to, and a failed write would leave a damaged file.
struct PrintJob {
  std::unique_ptr<AtomicFile> file;
  std::unique_ptr<QPdfWriter> pdf;
  QPainter painter;  // ends before the PDF and the file go

  // False, with the file's error code kept by `file`, when the job cannot start.
  bool Start(QPrinter& printer) {
    const QString path = printer.outputFileName();
    if (path.isEmpty()) return painter.begin(&printer);
    file = std::make_unique<AtomicFile>(path.toStdString());
    if (!file->Open()) return false;
    pdf = std::make_unique<QPdfWriter>(&file->Device());
    pdf->setPdfVersion(printer.pdfVersion());
    pdf->setResolution(printer.resolution());
    pdf->setPageLayout(printer.pageLayout());
    pdf->setCreator(printer.creator());
    pdf->setTitle(printer.docName());
    return painter.begin(pdf.get());
  }

  int32_t ErrorCode() const { return file ? file->ErrorCode() : FileError::None; }

  // Sends the page's pixels through the painter, filling the printable area, and ends the job:
  // the file, if any, is replaced by the whole page or left as it was. The file's error code.
  int32_t PrintPage(const QPrinter& printer, PaintSurface& page) {
    page.EndPainting();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), PaintRect(printer).size()), page.Image());
    painter.end();
    if (file) file->Commit();
    return ErrorCode();
  }
};
}  // namespace

PrinterSetup::PrinterSetup()
    : printer_(std::make_shared<QPrinter>(QPrinter::HighResolution)), lastErrorCode_(std::make_shared<int32_t>(FileError::None)) {}
PrinterSetup::~PrinterSetup() = default;

bool PrinterSetup::Landscape() const { return printer_->pageLayout().orientation() == QPageLayout::Landscape; }
void PrinterSetup::SetLandscape(bool landscape) {
  printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int32_t PrinterSetup::Width() const { return PaintRect(*printer_).width(); }
int32_t PrinterSetup::Height() const { return PaintRect(*printer_).height(); }
int32_t PrinterSetup::PageWidth() const { return PaperRect(*printer_).width(); }
int32_t PrinterSetup::PageHeight() const { return PaperRect(*printer_).height(); }
int32_t PrinterSetup::PageLeft() const { return PaperRect(*printer_).left() - PaintRect(*printer_).left(); }
int32_t PrinterSetup::PageTop() const { return PaperRect(*printer_).top() - PaintRect(*printer_).top(); }
int32_t PrinterSetup::HorizontalResolution() const { return printer_->resolution(); }
int32_t PrinterSetup::VerticalResolution() const { return printer_->resolution(); }

bool PrinterSetup::PageSetupDialog() { return SystemServices::Current().PageSetupDialog(*this); }

void PrinterSetup::SetOutputFile(const std::string& absolutePath) {
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(QString::fromStdString(absolutePath));
}

std::string PrinterSetup::Destination() const {
  const QString file = printer_->outputFileName();
  return (file.isEmpty() ? printer_->printerName() : file).toStdString();
}

std::shared_ptr<Graphics> PrinterSetup::NewPage() {
  *lastErrorCode_ = FileError::None;
  auto job = std::make_shared<PrintJob>();
  if (!job->Start(*printer_)) throw IOException("The print job could not start on " + Destination(), job->ErrorCode());
  const QSize size = RasterSize(*printer_);
  auto page = std::make_shared<PaintSurface>(size.width(), size.height(), Color::FromHex(0xFFFFFF));
  // The printer is shared with the page, which may outlive this setup.
  std::shared_ptr<QPrinter> printer = printer_;
  return std::shared_ptr<Graphics>(new Graphics(page), [printer, job, page, outcome = lastErrorCode_](Graphics* g) {
    delete g;
    *outcome = job->PrintPage(*printer, *page);
  });
}

std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup) {
  *setup.lastErrorCode_ = FileError::None;
  return SystemServices::Current().OpenPrinterDialog(setup);
}
