// The desktop's quit signals (SIGTERM, SIGINT, and SIGHUP unless the program was started with it
// ignored) end a program on the framework however it is waiting: under a modal message box, when
// its quit request fails (as it does short of memory), and while its main thread waits for a PDF
// helper. The window layer itself knows nothing of PDF helpers: the program's start-up hands them
// the quit signal.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <signal.h>

#include "Patience.h"

namespace {

// Far beyond what starting and ending the program takes on a slow, busy machine.
const int kPatienceMs = PatienceMs(std::chrono::seconds(6));

// Starts the program waiting in the way given and waits until it says so.
bool StartWaiting(QProcess& program, const QStringList& arguments) {
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(PLUMARO_QUIT_SIGNAL_PROGRAM, arguments);
  if (!program.waitForStarted(kPatienceMs)) return false;
  while (!program.canReadLine() && program.waitForReadyRead(kPatienceMs)) {
  }
  return program.readLine().trimmed() == "waiting";
}

// Waits for the program to end, and kills it if it does not; whether it ended.
bool Ended(QProcess& program) {
  const bool ended = program.waitForFinished(kPatienceMs);
  if (!ended) {
    program.kill();
    program.waitForFinished();
  }
  return ended;
}

// Whether the signal's bit is set in a mask of /proc/<pid>/status ("SigCgt", "SigIgn").
bool InSignalMask(const QProcess& program, const char* mask, int signal) {
  std::ifstream status("/proc/" + std::to_string(program.processId()) + "/status");
  const std::string prefix = std::string(mask) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return (std::stoull(line.substr(prefix.size()), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

TEST(QuitSignal, EachQuitSignalEndsTheProgramUnderAMessageBox) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    QProcess program;
    ASSERT_TRUE(StartWaiting(program, {"message-box"}));
    ::kill(static_cast<pid_t>(program.processId()), signal);
    ASSERT_TRUE(Ended(program));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
  }
}

// Started with SIGHUP ignored, as nohup starts a program so that it outlives its terminal.
TEST(QuitSignal, AHangUpIgnoredAtStartStaysIgnored) {
  QProcess program;
  program.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
  ASSERT_TRUE(StartWaiting(program, {"message-box"}));
  EXPECT_TRUE(InSignalMask(program, "SigIgn", SIGHUP));
  EXPECT_FALSE(InSignalMask(program, "SigCgt", SIGHUP));
  EXPECT_TRUE(InSignalMask(program, "SigCgt", SIGTERM));
  program.terminate();
  ASSERT_TRUE(Ended(program));
  EXPECT_EQ(program.exitCode(), 0);
}

TEST(QuitSignal, EndsTheProgramWhereverItWaits) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString helper = folder.filePath("never-answers.sh");
  {
    QFile script(helper);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // It ends with the program, whatever becomes of the program.
    script.write("#!/bin/sh\nwhile kill -0 $PPID 2>/dev/null; do sleep 1; done\n");
  }
  QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  struct Case {
    const char* way;
    int exitCode;
  };
  for (const Case& c : {Case{"message-box", 0}, Case{"failing-quit", 1}, Case{"pdf-helper", 0}}) {
    SCOPED_TRACE(c.way);
    QProcess program;
    ASSERT_TRUE(StartWaiting(program, {c.way, helper}));
    program.terminate();
    ASSERT_TRUE(Ended(program));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exitCode);
  }
}

// The pipe is the program's alone: no process it starts holds it. A flood of quit signals neither
// blocks the program in its signal handler nor changes errno under the code it interrupts.
TEST(QuitSignal, ItsPipeIsClosedOnExecAndNonBlockingAndErrnoIsKept) {
  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(PLUMARO_QUIT_SIGNAL_PROGRAM, {"quit-pipe"});
  ASSERT_TRUE(program.waitForStarted(kPatienceMs));
  const bool ended = Ended(program);
  EXPECT_EQ(program.readAllStandardOutput().toStdString(), "ends 2 close-on-exec 2 non-blocking 2\nerrno kept\n");
  ASSERT_TRUE(ended);
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

TEST(QuitSignal, TheWindowLayerLoadsNoPdfBackEnd) {
  std::ifstream maps("/proc/self/maps");
  const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
  ASSERT_NE(mapped.find("libQt6Widgets"), std::string::npos);
  EXPECT_EQ(mapped.find("libplatform_coregraphics"), std::string::npos);
}

}  // namespace
