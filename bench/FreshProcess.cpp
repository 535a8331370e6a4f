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

Figure Run(const std::vector<std::string>& caseArguments, int runs) {
  Figure best{1e300, 0, true, {}};
  QStringList arguments{kMarker};
  for (const std::string& argument : caseArguments) arguments << QString::fromStdString(argument);
  for (int run = 0; run < runs; ++run) {
    QProcess child;
    child.setChildProcessModifier([] {
      const rlimit cap{kAddressSpaceCap, kAddressSpaceCap};
      setrlimit(RLIMIT_AS, &cap);
    });
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
      std::fprintf(stderr, "%s", child.readAllStandardError().constData());
      best.Ok = false;
      continue;
    }
    bool reported = false;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
      const QList<QByteArray> fields = line.trimmed().split(' ');
      if (fields.size() < 3 || fields[0] != kResult) continue;
      best.Milliseconds = std::min(best.Milliseconds, fields[1].toDouble());
      best.PeakMB = std::max(best.PeakMB, fields[2].toDouble());
      best.Note = line.trimmed().split(' ').mid(3).join(' ').toStdString();
      reported = true;
    }
    best.Ok = best.Ok && reported;
  }
  return best;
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
  Figure figure{0, 0, started.size() == pipeline.size(), {}};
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

Figure RunCommands(const std::vector<std::vector<std::string>>& pipeline, int runs) {
  Figure best{1e300, 0, true, {}};
  for (int run = 0; run < runs; ++run) {
    const Figure figure = RunOnce(pipeline);
    best.Ok = best.Ok && figure.Ok;
    best.Milliseconds = std::min(best.Milliseconds, figure.Milliseconds);
    best.PeakMB = std::max(best.PeakMB, figure.PeakMB);
  }
  return best;
}

std::vector<std::string> CaseCommand(const std::vector<std::string>& caseArguments) {
  std::vector<std::string> command{QCoreApplication::applicationFilePath().toStdString(), kMarker};
  command.insert(command.end(), caseArguments.begin(), caseArguments.end());
  return command;
}

bool Installed(const std::string& program) { return access(program.c_str(), X_OK) == 0; }

}  // namespace FreshProcess
