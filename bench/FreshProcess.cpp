#include "FreshProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>

#include <chrono>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FreshProcess {
namespace {
const char* const kMarker = "--fresh-process-case";
const char* const kResult = "FRESH-PROCESS-FIGURE";
// A case that runs away fails at this much address space instead of starving the machine.
constexpr rlim_t kAddressSpaceCap = rlim_t{6} << 30;
}  // namespace

bool IsChild(int argc, char** argv) { return argc > 1 && std::string(argv[1]) == kMarker; }

std::vector<std::string> CaseArguments(int argc, char** argv) { return std::vector<std::string>(argv + 2, argv + argc); }

double PeakMegabytes() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
  return 0;
}

int Report(double milliseconds, const std::string& note) {
  std::printf("%s %.3f %.1f %s\n", kResult, milliseconds, PeakMegabytes(), note.c_str());
  std::fflush(stdout);
  return 0;
}

int ReportFailure(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return 1;
}

namespace {
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The runs of one side taken together: Ok only when every run was.
Figure Summary(const std::vector<Figure>& runs) {
  Figure summary{0, 0, 0, !runs.empty(), {}};
  std::vector<double> times;
  for (const Figure& run : runs) {
    summary.Ok = summary.Ok && run.Ok;
    summary.PeakMB = std::max(summary.PeakMB, run.PeakMB);
    if (!run.Ok) continue;
    times.push_back(run.Milliseconds);
    summary.Note = run.Note;
  }
  if (!times.empty()) summary.Milliseconds = *std::min_element(times.begin(), times.end());
  summary.MedianMilliseconds = Median(times);
  return summary;
}

Figure RunCaseOnce(const QString& executable, const QStringList& arguments) {
  QProcess child;
  child.setChildProcessModifier([] {
    const rlimit cap{kAddressSpaceCap, kAddressSpaceCap};
    setrlimit(RLIMIT_AS, &cap);
  });
  child.start(executable, arguments);
  if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    std::fprintf(stderr, "%s", child.readAllStandardError().constData());
    return {};
  }
  Figure figure;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() < 3 || fields[0] != kResult) continue;
    figure = {fields[1].toDouble(), 0, fields[2].toDouble(), true, fields.mid(3).join(' ').toStdString()};
  }
  return figure;
}
}  // namespace

Measure CaseOf(const std::string& executable, const std::vector<std::string>& caseArguments) {
  QStringList arguments{kMarker};
  for (const std::string& argument : caseArguments) arguments << QString::fromStdString(argument);
  return [program = QString::fromStdString(executable), arguments] { return RunCaseOnce(program, arguments); };
}

Measure Case(const std::vector<std::string>& caseArguments) {
  return CaseOf(QCoreApplication::applicationFilePath().toStdString(), caseArguments);
}

Figure Repeat(const Measure& measure, int runs) {
  std::vector<Figure> figures;
  for (int run = 0; run < runs; ++run) figures.push_back(measure());
  return Summary(figures);
}

Figure Run(const std::vector<std::string>& caseArguments, int runs) { return Repeat(Case(caseArguments), runs); }

Comparison Compare(const Measure& subject, const Measure& reference, int pairs) {
  std::vector<Figure> subjects, references;
  std::vector<double> ratios;
  for (int pair = 0; pair < pairs; ++pair) {
    Figure s, r;
    if (pair % 2 == 0) {
      s = subject();
      r = reference();
    } else {
      r = reference();
      s = subject();
    }
    subjects.push_back(s);
    references.push_back(r);
    if (s.Ok && r.Ok && r.Milliseconds > 0) ratios.push_back(s.Milliseconds / r.Milliseconds);
  }
  Comparison comparison{Summary(subjects), Summary(references), 0, Median(ratios)};
  if (!ratios.empty()) comparison.RatioMin = *std::min_element(ratios.begin(), ratios.end());
  return comparison;
}

std::string Describe(const Figure& figure) {
  if (!figure.Ok) return "failed";
  // Figures of a few milliseconds keep their fractions.
  const int decimals = figure.Milliseconds < 10 ? 3 : 1;
  char text[128];
  std::snprintf(text, sizeof text, "min %9.*f ms  median %9.*f ms  peak %6.0f MB", decimals, figure.Milliseconds, decimals,
                figure.MedianMilliseconds, figure.PeakMB);
  return text;
}

std::string DescribeRatio(const Comparison& comparison) {
  if (!comparison.Ok()) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.2f x min  %.2f x median", comparison.RatioMin, comparison.RatioMedian);
  return text;
}

namespace {
// Starts a program with the given input and output descriptors; its process id, or -1.
pid_t Start(const std::vector<std::string>& command, int input, int output) {
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  const rlimit cap{kAddressSpaceCap, kAddressSpaceCap};
  setrlimit(RLIMIT_AS, &cap);
  execvp(argv[0], argv.data());
  _exit(127);
}

// One run of the pipeline: its wall time and its programs' peak memories added up.
Figure RunOnce(const std::vector<std::vector<std::string>>& pipeline) {
  const int nothing = open("/dev/null", O_RDWR);
  std::vector<pid_t> started;
  const auto start = std::chrono::steady_clock::now();
  int input = nothing;
  for (size_t i = 0; i < pipeline.size(); ++i) {
    int link[2] = {nothing, nothing};
    const bool last = i + 1 == pipeline.size();
    if (!last && pipe(link) != 0) break;
    started.push_back(Start(pipeline[i], input, last ? nothing : link[1]));
    if (input != nothing) close(input);
    if (!last) close(link[1]);
    input = last ? nothing : link[0];
  }
  Figure figure{0, 0, 0, started.size() == pipeline.size(), {}};
  for (const pid_t pid : started) {
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) figure.Ok = false;
    figure.PeakMB += usage.ru_maxrss / 1024.0;
  }
  figure.Milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  close(nothing);
  return figure;
}
}  // namespace

Measure Pipeline(const std::vector<std::vector<std::string>>& pipeline) {
  return [pipeline] { return RunOnce(pipeline); };
}

Figure RunCommands(const std::vector<std::vector<std::string>>& pipeline, int runs) { return Repeat(Pipeline(pipeline), runs); }

void Print(const std::string& what, const Figure& figure, const std::string& note) {
  std::printf("  %-56s %s   %s\n", what.c_str(), Describe(figure).c_str(), note.c_str());
  std::fflush(stdout);
}

void Print(const std::string& what, const std::string& reference, const Comparison& comparison, const std::string& note) {
  Print(what, comparison.Subject);
  Print("  beside: " + reference, comparison.Reference);
  if (comparison.Ok()) std::printf("    ratio %s   %s\n", DescribeRatio(comparison).c_str(), note.c_str());
  std::fflush(stdout);
}

std::vector<std::string> CaseCommand(const std::vector<std::string>& caseArguments) {
  std::vector<std::string> command{QCoreApplication::applicationFilePath().toStdString(), kMarker};
  command.insert(command.end(), caseArguments.begin(), caseArguments.end());
  return command;
}

bool Installed(const std::string& program) { return access(program.c_str(), X_OK) == 0; }

}  // namespace FreshProcess
