// The desktop's quit signal ends a program on the framework however it is waiting: under a
// modal message box, when its quit request fails (as it does short of memory), and while its
// main thread waits for a PDF helper. The window layer itself knows nothing of PDF helpers: the
// program's start-up hands them the quit signal.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Far beyond what starting and ending the program takes on a slow, busy machine.
constexpr int kPatienceMs = 60000;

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
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(PLUMARO_QUIT_SIGNAL_PROGRAM, {c.way, helper});
    ASSERT_TRUE(program.waitForStarted());
    while (!program.canReadLine() && program.waitForReadyRead(kPatienceMs)) {
    }
    ASSERT_EQ(program.readLine().trimmed(), "waiting");
    program.terminate();
    const bool ended = program.waitForFinished(kPatienceMs);
    if (!ended) {
      program.kill();
      program.waitForFinished();
    }
    ASSERT_TRUE(ended);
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
  ASSERT_TRUE(program.waitForStarted());
  const bool ended = program.waitForFinished(kPatienceMs);
  if (!ended) {
    program.kill();
    program.waitForFinished();
  }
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
