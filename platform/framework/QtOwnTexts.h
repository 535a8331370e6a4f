#pragma once
// The texts of Qt's own dialogs and buttons (the open, save, colour, print and page-setup
// dialogs, the standard buttons) in the interface language, from the translations installed
// with Qt, for the dialogs made from then on.

#include <string>

// language: a two-letter code ("en", "fr", "de"). English, or a language whose translations are
// not installed, gives Qt's own English texts; the latter is reported as a warning.
void UseQtOwnTextsIn(const std::string& language);
