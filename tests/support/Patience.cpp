#include "Patience.h"

int TestSlowness() { return PLUMARO_TEST_SLOWNESS; }

std::chrono::milliseconds Patience(std::chrono::milliseconds quiet) { return quiet * TestSlowness(); }

int PatienceMs(std::chrono::milliseconds quiet) { return static_cast<int>(Patience(quiet).count()); }
