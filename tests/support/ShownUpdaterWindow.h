#pragma once
// For tests of windows: the software-update library's own window, found among the
// application's windows by its object name, and the page it shows.

#include <string>

class QWidget;

// The updater's window while it is shown, else null.
QWidget* ShownUpdaterWindow();
// The name of the page the shown updater window shows ("checking", "available", ...); "" when
// none is shown.
std::string ShownUpdaterPage();
