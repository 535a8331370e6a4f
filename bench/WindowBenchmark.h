#pragma once
// The main of a benchmark of the program's windows: the process is set up as the program sets
// itself up (ProcessSetUp.h), on the offscreen platform, with an application object for widgets
// and DejaVu Sans as the system font. A child runs its case (FreshProcess.h); the parent, given
// the command line's arguments, measures.

#include <functional>
#include <string>
#include <vector>

int RunWindowBenchmark(int argc, char** argv, const std::function<int(const std::vector<std::string>& caseArguments)>& runCase,
                       const std::function<int(const std::vector<std::string>& arguments)>& measure);
