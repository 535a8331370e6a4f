#pragma once
// A page setup, and the printer it prints to. Its geometry is in printer dots at the printer's
// resolution: Width and Height are the printable area, PageWidth and PageHeight the whole
// sheet, PageLeft and PageTop the sheet's corner relative to the printable area (zero or
// negative). The page-setup and print dialogs go through the SystemServices.

#include <cstdint>
#include <memory>
#include <string>

class Graphics;
class QPrinter;

class PrinterSetup {
public:
  PrinterSetup();
  ~PrinterSetup();
  PrinterSetup(const PrinterSetup&) = delete;
  PrinterSetup& operator=(const PrinterSetup&) = delete;

  bool Landscape() const;
  void SetLandscape(bool landscape);
  int32_t Width() const;
  int32_t Height() const;
  int32_t PageWidth() const;
  int32_t PageHeight() const;
  int32_t PageLeft() const;
  int32_t PageTop() const;
  int32_t HorizontalResolution() const;
  int32_t VerticalResolution() const;

  // True when the user accepted the dialog; the setup then holds the choices.
  bool PageSetupDialog();

  // Prints into a PDF file at that absolute path instead of on a printer. The file is written
  // as a document is (AtomicFile.h): a pipe, a device or a socket there is never opened, and the
  // file is replaced only by a whole page.
  void SetOutputFile(const std::string& absolutePath);

  // Where the pages go: the file printed into, else the printer's name.
  std::string Destination() const;

  // A page of this printer to draw on, as large as the printable area (at no more than 300
  // dots per inch: the drawing is scaled up to the printer's own resolution). The job starts
  // here: a printer or file that cannot take it raises IOException, with the file's error code,
  // before anything is drawn. The page is printed, and the job ended, when the last reference
  // to the graphics goes.
  std::shared_ptr<Graphics> NewPage();

  // The framework's code (FileError.h) of the file the last job printed into, once its page
  // went: 0 when it was written whole, or when the job printed on a printer.
  int32_t LastErrorCode() const { return *lastErrorCode_; }

  // For the platform: the Qt printer behind the setup.
  QPrinter& Printer() const { return *printer_; }

private:
  friend std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup);

  std::shared_ptr<QPrinter> printer_;
  // Shared with the page, which sets it when it goes.
  std::shared_ptr<int32_t> lastErrorCode_;
};

// The print dialog: a page of the chosen printer (PrinterSetup::NewPage, which raises
// IOException when the job cannot start), nil when cancelled.
std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup);
