/*
 * Runs a program as a child process and observes it from outside, through its preferences file and
 * its entries under /proc. StartOffscreen comes first; the waiting functions then poll until the
 * event is seen, the program stops running or the deadline passes, and answer false in the last
 * two cases. ExpectQuitsCleanly ends the run, so whatever is read from /proc has to be read before
 * it.
 */
#include "RunningProgram.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "Patience.h"

namespace {
// Each wait gets this whole span afresh; it is not a budget shared by a test.
const int kPatienceMs = PatienceMs(std::chrono::seconds(12));

// Empty when the file does not exist yet, which is normal during start-up and simply means another
// round of polling.
QString PreferencesOf(const QString& configFolder) {
  QFile file(configFolder + "/Tesselwick/MacPrefsPlumaro.txt");
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}
}  // namespace

void StartOffscreen(QProcess& program, const QString& executable, const QString& document,
                    const QString& configFolder, const QString& workingFolder,
                    QProcessEnvironment environment) {
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_CONFIG_HOME", configFolder);
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(workingFolder);
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(executable, {document});
  ASSERT_TRUE(program.waitForStarted(kPatienceMs)) << executable.toStdString();
}

bool Recorded(const QString& configFolder, const QString& document) {
  // Matching the line breaks too keeps a path from being found inside a longer one.
  return PreferencesOf(configFolder).contains("\n" + document + "\n");
}

bool WaitUntilRecorded(QProcess& program, const QString& configFolder, const QString& document) {
  const QDeadlineTimer deadline(kPatienceMs);
  while (!deadline.hasExpired() && program.state() == QProcess::Running) {
    if (Recorded(configFolder, document)) return true;
    QThread::msleep(50);
  }
  return false;
}

bool WaitUntilItStartsAProcess(QProcess& program) {
  const QDeadlineTimer deadline(kPatienceMs);
  const QString children = QString("/proc/%1/task/%1/children").arg(program.processId());
  while (!deadline.hasExpired() && program.state() == QProcess::Running) {
    // Opened anew in each round, since the kernel makes up the list of child process ids when it
    // is read.
    QFile file(children);
    if (file.open(QIODevice::ReadOnly) && !file.readAll().trimmed().isEmpty()) return true;
    QThread::msleep(20);
  }
  return false;
}

bool WaitUntilItOpens(QProcess& program, const QString& file) {
  const QDeadlineTimer deadline(kPatienceMs);
  const QDir descriptors(QString("/proc/%1/fd").arg(program.processId()));
  while (!deadline.hasExpired() && program.state() == QProcess::Running) {
    for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
      if (descriptor.symLinkTarget() == file) return true;
    QThread::msleep(20);
  }
  return false;
}

QStringList MappedFiles(const QProcess& program) {
  QFile maps(QString("/proc/%1/maps").arg(program.processId()));
  if (!maps.open(QIODevice::ReadOnly)) return {};
  // Each line: address, permissions, offset, device, inode, then the path of a mapped file.
  QStringList files;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    // The path is the sixth field and may hold spaces, so everything from there on is taken.
    // Anonymous memory has no path and "[heap]" does not start with a slash, so both are dropped.
    const QString path = QString::fromLocal8Bit(line).section(' ', 5, -1, QString::SectionSkipEmpty);
    if (path.startsWith('/') && !files.contains(path)) files << path;
  }
  return files;
}

void ExpectQuitsCleanly(QProcess& program) {
  program.terminate();
  // On a timeout the exit code is not looked at, as there is none yet.
  ASSERT_TRUE(program.waitForFinished(kPatienceMs));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}
