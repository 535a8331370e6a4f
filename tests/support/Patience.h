#pragma once
// How long the tests wait for what they expect, on a machine as much slower than a quiet one as
// the build was told (PLUMARO_TEST_SLOWNESS, ten by default). Only a wait in vain runs out, and
// it fails the test, so a wait may be long; a slower machine is given more by raising that one
// setting. A deadline whose passing is what a test expects (a helper that must be given up on)
// is the test's own and does not grow.

#include <chrono>

// `quiet`, time enough on a quiet machine, stretched to a machine PLUMARO_TEST_SLOWNESS times
// slower.
std::chrono::milliseconds Patience(std::chrono::milliseconds quiet);
// The same in milliseconds, for Qt's waits.
int PatienceMs(std::chrono::milliseconds quiet);
