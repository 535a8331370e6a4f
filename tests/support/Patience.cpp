/*
 * Multiplies a wait by the build's slowness: at ten, 3 s gives 30 s.
 */
#include "Patience.h"

std::chrono::milliseconds Patience(std::chrono::milliseconds quiet) { return quiet * PLUMARO_TEST_SLOWNESS; }

int PatienceMs(std::chrono::milliseconds quiet) { return static_cast<int>(Patience(quiet).count()); }
