#include "PrinterSetup.h"

#include <algorithm>

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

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

// Sends the page's pixels to the printer through the job's painter, filling its printable
// area; this ends the job.
void PrintPage(const QPrinter& printer, QPainter& job, PaintSurface& page) {
  page.EndPainting();
  job.setRenderHint(QPainter::SmoothPixmapTransform);
  job.drawImage(QRect(QPoint(0, 0), PaintRect(printer).size()), page.Image());
  job.end();
}
}  // namespace

PrinterSetup::PrinterSetup() : printer_(std::make_shared<QPrinter>(QPrinter::HighResolution)) {}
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
  auto job = std::make_shared<QPainter>();
  if (!job->begin(printer_.get())) throw IOException("The print job could not start on " + Destination());
  const QSize size = RasterSize(*printer_);
  auto page = std::make_shared<PaintSurface>(size.width(), size.height(), Color::FromHex(0xFFFFFF));
  // The printer is shared with the page, which may outlive this setup.
  std::shared_ptr<QPrinter> printer = printer_;
  return std::shared_ptr<Graphics>(new Graphics(page), [printer, job, page](Graphics* g) {
    delete g;
    PrintPage(*printer, *job, *page);
  });
}

std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup) {
  return SystemServices::Current().OpenPrinterDialog(setup);
}
