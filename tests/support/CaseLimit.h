#pragma once
// Ends the test executable, naming the case, when one case (or a suite's set-up or tear-down)
// runs longer than `limit`: a case that hangs is told at once and by its name, instead of
// holding the whole executable until CTest's limit stops it without saying where.

#include <chrono>

void LimitEachCase(std::chrono::seconds limit);
