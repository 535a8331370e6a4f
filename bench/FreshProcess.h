#pragma once
// Every figure is measured in a fresh process, so that no memory freed by an earlier
// measurement is reused and every peak is the process's own: the benchmark runs itself with
// the case's arguments, the child does the work and reports its time and its peak memory.
//
// A machine shared with other work changes speed from one second to the next: a figure is
// given as the least and the median of several runs, and two sides that are compared (the
// program and a peer, or the floor of what it does) are measured in pairs, one right after the
// other, so that both sides of a pair see the same load; the ratio is taken pair by pair.

#include <functional>
#include <string>
#include <vector>

namespace FreshProcess {

struct Figure {
  double Milliseconds = 0;        // the least of the runs
  double MedianMilliseconds = 0;  // the median of the runs
  double PeakMB = 0;              // the largest peak resident memory (VmHWM) seen
  bool Ok = false;
  std::string Note;               // what the child said of its work, if anything
};

// Two sides measured in alternation. The ratios are the subject's time over the reference's,
// pair by pair.
struct Comparison {
  Figure Subject;
  Figure Reference;
  double RatioMin = 0;
  double RatioMedian = 0;
  bool Ok() const { return Subject.Ok && Reference.Ok; }
};

// Enough pairs that one pair slowed by a burst of other work moves the median not at all.
constexpr int Pairs = 7;

// True in a child, which then runs the case named by its arguments (after the marker).
bool IsChild(int argc, char** argv);
// The case's arguments, in a child.
std::vector<std::string> CaseArguments(int argc, char** argv);

// In a child: the line the parent reads, with a note of one word or more. Returns the child's
// exit code.
int Report(double milliseconds, const std::string& note = {});
int ReportFailure(const std::string& why);

// One measurement in one fresh process (or pipeline of them); Ok is false when it failed.
using Measure = std::function<Figure()>;
// The benchmark's executable run on a case, timed by the child itself. A child cannot take
// more than 6 GB of address space: beyond, its case fails.
Measure Case(const std::vector<std::string>& caseArguments);
// The same case run by another build of the benchmark (an earlier version's), for a comparison.
Measure CaseOf(const std::string& executable, const std::vector<std::string>& caseArguments);
// A pipeline of programs, each one's output going into the next one's input and the last
// one's thrown away, timed from the first start to the last end, with their peak resident
// memories added up (they run at the same time). Peers of a benchmark run this way, and so can
// the benchmark's own cases, timed as whole processes (see CaseCommand).
Measure Pipeline(const std::vector<std::vector<std::string>>& pipeline);

// `runs` measurements one after the other: the least and the median time, the largest peak;
// Ok is false when any run failed.
Figure Repeat(const Measure& measure, int runs);
Figure Run(const std::vector<std::string>& caseArguments, int runs);
Figure RunCommands(const std::vector<std::vector<std::string>>& pipeline, int runs);

// `pairs` pairs of measurements, the two of a pair one right after the other. The side that
// goes first alternates from pair to pair (subject then reference, then reference then
// subject, ...), so that neither side always runs in what the other left behind (a warm disk
// cache, a machine just freed or just loaded).
Comparison Compare(const Measure& subject, const Measure& reference, int pairs = Pairs);

// "min 12.3 ms  median 13.0 ms  peak 45 MB", or "failed".
std::string Describe(const Figure& figure);
// "1.05 x min  1.12 x median", or "" when a side failed.
std::string DescribeRatio(const Comparison& comparison);

// A figure's line: what was measured, its times and peak, and a note (a target, a ratio).
void Print(const std::string& what, const Figure& figure, const std::string& note = {});
// A comparison's lines: the subject's, the reference's below it, then the ratio and a note.
void Print(const std::string& what, const std::string& reference, const Comparison& comparison, const std::string& note = {});

// The benchmark's own executable, with the marker and the case's arguments: a command for
// Pipeline.
std::vector<std::string> CaseCommand(const std::vector<std::string>& caseArguments);
// Whether a program is there to be run.
bool Installed(const std::string& program);

// The peak resident memory of this process so far, in megabytes.
double PeakMegabytes();

}  // namespace FreshProcess
