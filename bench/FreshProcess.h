#pragma once
// Every figure is measured in a fresh process, so that no memory freed by an earlier
// measurement is reused and every peak is the process's own: the benchmark runs itself with
// the case's arguments, the child does the work and reports its time and its peak memory.

#include <string>
#include <vector>

namespace FreshProcess {

struct Figure {
  double Milliseconds = 0;
  double PeakMB = 0;  // the process's peak resident memory (VmHWM)
  bool Ok = false;
  std::string Note;   // what the child said of its work, if anything
};

// True in a child, which then runs the case named by its arguments (after the marker).
bool IsChild(int argc, char** argv);
// The case's arguments, in a child.
std::vector<std::string> CaseArguments(int argc, char** argv);

// In a child: the line the parent reads, with a note of one word or more. Returns the child's
// exit code.
int Report(double milliseconds, const std::string& note = {});
int ReportFailure(const std::string& why);

// In the parent: runs the benchmark's executable on a case, `runs` times in fresh processes,
// and gives the best time with the largest peak seen; Ok is false when any run failed. A child
// cannot take more than 6 GB of address space: beyond, its case fails.
Figure Run(const std::vector<std::string>& caseArguments, int runs = 1);

// The peak resident memory of this process so far, in megabytes.
double PeakMegabytes();

}  // namespace FreshProcess
