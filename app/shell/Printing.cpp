#include "Printing.h"

#include "Annotate.h"
#include "App.h"
#include "FileError.h"
#include "FolderItem.h"
#include "Graphics.h"
#include "Int32Math.h"
#include "MW.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "SystemFunctions.h"
#include "TAnnoted.h"
#include "ZizurBasic.h"

namespace {
constexpr int32_t kFallbackResolution = 72;
constexpr int32_t kFallbackLongSide = 783;
constexpr int32_t kFallbackShortSide = 559;

PrinterSetup& Setup() {
  if (!Printing::PtrSp) Printing::PtrSp = std::make_shared<PrinterSetup>();
  return *Printing::PtrSp;
}

void TakeDotsPerMillimetre(App& app) {
  app.HPixelsPerMM = app.HorizontalResolution / 25.4;
  app.VPixelsPerMM = app.VerticalResolution / 25.4;
}

// Used when no page setup can be read: 72 dots per inch, the page of the orientation given.
void TakeFallbackGeometry(App& app, bool landscape) {
  app.HorizontalResolution = kFallbackResolution;
  app.VerticalResolution = kFallbackResolution;
  app.PrintableWidthInPixels = landscape ? kFallbackLongSide : kFallbackShortSide;
  app.PrintableHeightInPixels = landscape ? kFallbackShortSide : kFallbackLongSide;
}

// The page setup's resolutions and sizes as it reports them. It reports them turned to its
// orientation, so a landscape page is wider than high, as the fallback page is.
void TakeSizes(App& app, const PrinterSetup& setup) {
  Printing::PageHeight = setup.PageHeight();
  Printing::PageWidth = setup.PageWidth();
  app.HorizontalResolution = setup.HorizontalResolution();
  app.VerticalResolution = setup.VerticalResolution();
  app.PrintableHeightInPixels = setup.Height();
  app.PrintableWidthInPixels = setup.Width();
}

void TakeGeometry(App& app, const PrinterSetup& setup) {
  Printing::PageTop = setup.PageTop();
  Printing::PageLeft = setup.PageLeft();
  TakeSizes(app, setup);
}

struct PageRect {
  int32_t x, y, w, h;
};

// The picture of bw x bh scaled to fit a page of pw x ph, centred on it.
PageRect FitOnPage(int32_t bw, int32_t bh, int32_t pw, int32_t ph) {
  const double a = static_cast<double>(bw) / bh;
  const double p = static_cast<double>(pw) / ph;
  if (p < a) {
    const int32_t h = ToPixel(pw / a);
    return {0, ToPixel((ph - h) / 2.0), pw, h};
  }
  const int32_t w = ToPixel(a * ph);
  return {ToPixel((pw - w) / 2.0), 0, w, ph};
}

bool HasSomethingToPrint() {
  return MW::Instance().PictureLoaded && Annotate::Annoted && Annotate::Annoted->APicture;
}
}  // namespace

namespace Printing {

void PrinterSetUp() {
  App& app = App::Instance();
  try {
    PrinterSetup& setup = Setup();
    if (setup.PageSetupDialog()) {
      TakeGeometry(app, setup);
      app.PrinterExist = true;
      app.Orientation = setup.Landscape() ? 2 : 1;
    }
  } catch (const RuntimeException&) {
    app.PrinterExist = false;
    app.Orientation = 2;
    TakeFallbackGeometry(app, true);
  }
  TakeDotsPerMillimetre(app);
}

void DoPrintImage() {
  if (!HasSomethingToPrint()) return;
  App& app = App::Instance();
  if (!PtrSp || !app.PrinterExist) PrinterSetUp();
  if (!app.PrinterExist) return;
  PtrSp->SetLandscape(app.Orientation == 2);
  // The page is printed when g goes, at the end of this command.
  std::shared_ptr<Graphics> g;
  try {
    g = OpenPrinterDialog(*PtrSp);
  } catch (const IOException&) {
    MsgBox(ZizurBasic::StrPrintNotStarted + PtrSp->Destination() + ".", MsgBoxKind::Stop, ZizurBasic::StrError);
    return;
  }
  if (!g) return;
  MW& window = MW::Instance();
  const std::shared_ptr<Picture> copy = window.CopyInProgramPixels();
  const PageRect r = FitOnPage(copy->Width(), copy->Height(), g->Width(), g->Height());
  g->DrawPicture(copy, r.x, r.y, r.w, r.h, 0, 0, copy->Width(), copy->Height());
  // The page goes to the printer, or into its file, as g goes: a file that could not be written
  // is told as a document's is.
  g.reset();
  if (const auto file = GetFolderItem(PtrSp->Destination()); file && PtrSp->LastErrorCode() != FileError::None)
    MsgBox(MW::FileErrorText(ZizurBasic::WriteFileError, file), MsgBoxKind::Stop, ZizurBasic::StrError);
}

void TakeOrientation() {
  App& app = App::Instance();
  const bool landscape = app.Orientation == 2;
  if (app.PrinterExist && PtrSp) {
    PtrSp->SetLandscape(landscape);
    TakeSizes(app, *PtrSp);
  } else {
    TakeFallbackGeometry(app, landscape);
  }
  TakeDotsPerMillimetre(app);
}

}  // namespace Printing

void App::DefaultPrinter() {
  PrinterExist = false;
  try {
    PrinterSetup& setup = Setup();
    setup.SetLandscape(Orientation == 2);
    TakeGeometry(*this, setup);
    PrinterExist = true;
  } catch (const RuntimeException&) {
    TakeFallbackGeometry(*this, Orientation == 2);
  }
  TakeDotsPerMillimetre(*this);
}

bool App::_FilePrtOptions_Action() {
  Printing::PrinterSetUp();
  return false;
}

bool App::_MenuPrint_Action() {
  Printing::DoPrintImage();
  return true;
}
