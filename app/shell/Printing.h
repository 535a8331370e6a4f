#pragma once
// Printing the annotated picture: the page setup kept for the whole run, the page geometry the
// application object takes from it (App.h holds the rest of it), and the print command, which
// fits the main window's off-screen copy of the canvas onto one page, centred. App's
// DefaultPrinter and its two print menu commands are defined with these.

#include <cstdint>
#include <memory>

#include "PrinterSetup.h"

namespace Printing {
// Made on first need and kept until the program ends.
inline std::shared_ptr<PrinterSetup> PtrSp;
// The sheet's corner and size, in printer dots, as the page setup reports them.
inline int32_t PageTop = 0;
inline int32_t PageLeft = 0;
inline int32_t PageHeight = 0;
inline int32_t PageWidth = 0;

// The page-setup dialog. Accepted, the geometry and the orientation follow it; cancelled, the
// previous setup stays as it was.
void PrinterSetUp();

// The page geometry for App.Orientation, after the preferences changed it: the page setup in
// use turned to it, else the fallback page of 72 dots per inch. The sheet's corner is not read
// again.
void TakeOrientation();

// Prints the annotated picture. With no picture there is nothing to print and nothing
// happens; without an accepted page setup the page-setup dialog comes first.
void DoPrintImage();
}  // namespace Printing
