// The real program, started as a user starts it: offscreen, with a configuration folder of its
// own and a document named on its command line. It opens the document and ends cleanly on the
// quit request the desktop sends (SIGTERM), also when its pictures are missing.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString PreferencesOf(const QTemporaryDir& config) {
  QFile file(config.filePath("Tesselwick/MacPrefsPlumaro.txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Opening a document records it among the recent documents in the preferences at once.
bool WaitUntilRecorded(const QTemporaryDir& config, const QString& document, QProcess& program) {
  const QDeadlineTimer deadline(120000);
  while (!deadline.hasExpired() && program.state() == QProcess::Running) {
    if (PreferencesOf(config).contains("\n" + document + "\n")) return true;
    QThread::msleep(50);
  }
  return false;
}

TEST(Program, OpensTheDocumentOfItsCommandLineAndQuitsCleanly) {
  struct Case {
    const char* name;
    bool withResources;
  };
  for (const Case& c : {Case{"as installed", true}, Case{"without its pictures", false}}) {
    SCOPED_TRACE(c.name);
    QTemporaryDir config;
    QTemporaryDir documents;
    QTemporaryDir emptyResources;
    ASSERT_TRUE(config.isValid() && documents.isValid() && emptyResources.isValid());
    const QString document = documents.filePath("plan.qorv");
    ASSERT_TRUE(QFile::copy(PLUMARO_CORPUS "/version-10.qorv", document));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config.path());
    if (!c.withResources) environment.insert("PLUMARO_RESOURCES", emptyResources.path());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(PLUMARO_PROGRAM, {document});
    ASSERT_TRUE(program.waitForStarted());

    EXPECT_TRUE(WaitUntilRecorded(config, document, program));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
  }
}

}  // namespace
