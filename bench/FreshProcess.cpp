#include "FreshProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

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

}  // namespace FreshProcess
