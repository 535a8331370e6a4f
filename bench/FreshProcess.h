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

// In the parent: runs a pipeline of programs, each one's output going into the next one's
// input and the last one's thrown away, `runs` times, and gives the best wall time from the
// first start to the last end, with the largest peak seen of their resident memories added up
// (they run at the same time). Ok is false when a program is missing or fails. Peers of a
// benchmark run this way, and so can the benchmark's own cases, timed as whole processes.
Figure RunCommands(const std::vector<std::vector<std::string>>& pipeline, int runs = 1);
// The benchmark's own executable, with the marker and the case's arguments: a command for
// RunCommands.
std::vector<std::string> CaseCommand(const std::vector<std::string>& caseArguments);
// Whether a program is there to be run.
bool Installed(const std::string& program);

// The peak resident memory of this process so far, in megabytes.
double PeakMegabytes();

}  // namespace FreshProcess
