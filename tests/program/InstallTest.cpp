// cmake --install into a fresh prefix, as a user installs Plumaro for the desktop: the layout
// of a Linux desktop program, a desktop entry that validates, and an installed program that
// runs from any folder with its private library and its plug-in taken from the installed tree.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "../document/HandBuiltDocument.h"
#include "Patience.h"
#include "PictureFixtures.h"
#include "RunningProgram.h"

namespace {

// Runs a command to its end; its output goes into the failure message.
void ExpectSucceeds(const QString& command, const QStringList& arguments) {
  QProcess process;
  // Merging the channels puts error output into readAll below, so a failure message also shows
  // what the command wrote to stderr.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(command, arguments);
  // A fatal assertion in a helper returns from the helper alone. The calling test goes on, with
  // the failure already recorded.
  ASSERT_TRUE(process.waitForFinished(PatienceMs(std::chrono::seconds(30)))) << command.toStdString();
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << command.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << command.toStdString() << " " << arguments.join(' ').toStdString() << "\n"
                                   << process.readAll().toStdString();
}

QString ReadText(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty text, so a missing desktop entry shows up as
  // failed contains checks.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class Installed : public ::testing::Test {
protected:
  // Runs once for the whole suite, since installing is slow next to the checks. The tests share
  // the prefix, so they must leave the installed tree as they found it.
  static void SetUpTestSuite() {
    prefix_ = new QTemporaryDir;
    ASSERT_TRUE(prefix_->isValid());
    ExpectSucceeds(PLUMARO_CMAKE, {"--install", PLUMARO_BUILD_TREE, "--prefix", Prefix()});
  }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }
  // Canonical because the paths are compared with those the kernel lists for mapped files, which
  // have symbolic links resolved. A temporary folder reached through a link would otherwise match
  // nothing.
  static QString Prefix() { return QFileInfo(prefix_->path()).canonicalFilePath(); }
  static QString InPrefix(const QString& path) { return Prefix() + "/" + path; }

private:
  // A pointer, so that TearDownTestSuite can remove the folder at a definite moment instead of
  // leaving it to the destruction of statics.
  static inline QTemporaryDir* prefix_ = nullptr;
};

TEST_F(Installed, LaysOutItsFilesLikeADesktopProgram) {
  for (const char* file : {"bin/plumaro", "lib/plumaro/libplatform_coregraphics.so", "lib/plumaro/plumaro-pdfhelper",
                           "lib/plumaro/plugins/pdfdraw.so",
                           "lib/plumaro/PlumaroUpdater.so", "share/plumaro/PlumaroUpdater/FeedURL.txt",
                           "share/plumaro/PlumaroUpdater/PublicKey.txt", "share/plumaro/Icon128.jpg",
                           "share/plumaro/MacHelpPlumaroEnglish.pdf",
                           "share/applications/plumaro.desktop", "share/mime/packages/plumaro-qorv.xml"})
    EXPECT_TRUE(QFileInfo(InPrefix(file)).isFile()) << file;
  // Nothing but the program in bin/, and the picture maker stays in the sources.
  EXPECT_EQ(QDir(InPrefix("bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"plumaro"});
  EXPECT_FALSE(QFileInfo::exists(InPrefix("share/plumaro/tools")));

  for (int size : {48, 128, 256}) {
    // Both %1 marks take the same number, so 48 gives "48x48". A missing or unreadable icon has an
    // invalid size and fails the comparison.
    const QString icon = InPrefix(QString("share/icons/hicolor/%1x%1/apps/plumaro.png").arg(size));
    EXPECT_EQ(QImageReader(icon).size(), QSize(size, size)) << icon.toStdString();
  }
}

TEST_F(Installed, HasADesktopEntryNamingItsProgramAndThemeIcon) {
  const QString entry = InPrefix("share/applications/plumaro.desktop");
  const QString text = ReadText(entry);
  // The line breaks on both sides demand a whole line, so a key that merely ends in "Exec", such
  // as TryExec, does not match.
  EXPECT_TRUE(text.contains("\nExec=" + InPrefix("bin/plumaro") + " %F\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\nIcon=plumaro\n")) << text.toStdString();
  const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  // The skip comes after the text checks, so those count even where the validator is absent.
  if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
  ExpectSucceeds(validator, {entry});
}

TEST_F(Installed, RunsFromAnyFolderWithItsPluginLoadedFromTheInstalledTree) {
  QTemporaryDir config;
  QTemporaryDir elsewhere;
  ASSERT_TRUE(config.isValid() && elsewhere.isValid());
  const QString document = elsewhere.filePath("plan.qorv");
  ASSERT_TRUE(QFile::copy(PLUMARO_CORPUS "/version-10.qorv", document));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Variables set in the shell that runs the tests would otherwise be passed on to the program and
  // could lead it away from the installed tree.
  environment.remove("PLUMARO_RESOURCES");
  environment.remove("PLUMARO_PLUGINS");
  environment.remove("PLUMARO_UPDATER");

  QProcess program;
  StartOffscreen(program, InPrefix("bin/plumaro"), document, config.path(), elsewhere.path(), environment);
  EXPECT_TRUE(WaitUntilRecorded(program, config.path(), document));
  // The mappings have to be read between the wait and the quit: earlier a library may not be
  // loaded yet, and after the end the process has no maps to read.
  const QStringList mapped = MappedFiles(program);
  for (const char* library : {"lib/plumaro/libplatform_coregraphics.so", "lib/plumaro/plugins/pdfdraw.so",
                              "lib/plumaro/PlumaroUpdater.so"})
    EXPECT_TRUE(mapped.contains(InPrefix(library))) << library << " is not loaded from the installed tree";
  ExpectQuitsCleanly(program);
}

// The installed program starts its installed PDF helper: a document whose picture is a PDF
// opens.
TEST_F(Installed, OpensAPdfPictureThroughItsInstalledHelper) {
  QTemporaryDir config;
  QTemporaryDir elsewhere;
  ASSERT_TRUE(config.isValid() && elsewhere.isValid());
  const std::string pdf = elsewhere.filePath("page.pdf").toStdString();
  PictureFixtures::WritePdf(pdf, {{QSizeF(200, 100), Qt::red}});
  const QString document = elsewhere.filePath("page.qorv");
  HandBuiltDocument bytes;
  // The leading 9 is the document's version, with which the file holds the path of its picture and
  // not the picture's data. The PDF therefore has to stay in place while the program runs.
  bytes.Long(9).Text(pdf).Font("Times", 14, false).Long(0).Style(9, "").Long(0).Long(0);
  bytes.Long(1).Layer(9, true, "Layer", {});
  PictureFixtures::WriteBytes(document.toStdString(), bytes.Bytes());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("PLUMARO_PLUGINS");

  QProcess program;
  StartOffscreen(program, InPrefix("bin/plumaro"), document, config.path(), elsewhere.path(), environment);
  EXPECT_TRUE(WaitUntilRecorded(program, config.path(), document));
  ExpectQuitsCleanly(program);
}

}  // namespace
