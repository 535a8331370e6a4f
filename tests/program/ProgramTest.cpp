// The program of the build tree, started as a user starts it: it loads its plug-in from the
// build tree, opens the document of its command line and ends cleanly on the quit request the
// desktop sends (SIGTERM), also when its pictures are missing.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "../document/HandBuiltDocument.h"
#include "PictureFixtures.h"
#include "PipeWriter.h"
#include "RunningProgram.h"

namespace {

TEST(Program, OpensTheDocumentOfItsCommandLineAndQuitsCleanly) {
  struct Case {
    const char* name;
    bool withResources;
  };
  for (const Case& c : {Case{"as built", true}, Case{"without its pictures", false}}) {
    SCOPED_TRACE(c.name);
    QTemporaryDir config;
    QTemporaryDir documents;
    QTemporaryDir emptyResources;
    ASSERT_TRUE(config.isValid() && documents.isValid() && emptyResources.isValid());
    const QString document = documents.filePath("plan.qorv");
    ASSERT_TRUE(QFile::copy(PLUMARO_CORPUS "/version-10.qorv", document));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!c.withResources) environment.insert("PLUMARO_RESOURCES", emptyResources.path());
    StartOffscreen(program, PLUMARO_PROGRAM, document, config.path(), documents.path(), environment);

    EXPECT_TRUE(WaitUntilRecorded(program, config.path(), document));
    EXPECT_TRUE(MappedFiles(program).contains(QFileInfo(PLUMARO_BUILD_TREE "/plugins/pdfdraw.so").canonicalFilePath()));
    ExpectQuitsCleanly(program);
  }
}

// Whatever the background was read from, the program lets go of it while Qt still runs: the
// PDF document behind a many-page background, above all, must not outlive the application.
TEST(Program, QuitsCleanlyAfterEveryKindOfBackground) {
  QTemporaryDir config;
  QTemporaryDir documents;
  ASSERT_TRUE(config.isValid() && documents.isValid());
  const auto path = [&](const char* name) { return documents.filePath(name).toStdString(); };
  using namespace PictureFixtures;
  WritePdf(path("pages.pdf"), {{QSizeF(200, 100), Qt::red}, {QSizeF(100, 200), Qt::green}, {QSizeF(50, 50), Qt::blue}});
  WriteImage(path("photo.jpg"), Quadrants(60, 40), "jpeg");
  WriteImage(path("clear.png"), QuadrantsClearOnTheRight(60, 40), "png");
  WriteBytes(path("icons.ico"), IcoBytes(Quadrants(48, 48), 12));
  WriteBytes(path("notes.xyz"), "neither picture nor document");
  for (const char* background : {"pages.pdf", "photo.jpg", "clear.png", "icons.ico", "notes.xyz"}) {
    SCOPED_TRACE(background);
    // A version-9 document reads its picture from the path it stores.
    const QString document = documents.filePath(QString(background) + ".qorv");
    HandBuiltDocument bytes;
    bytes.Long(9).Text(path(background)).Font("Times", 14, false).Long(0).Style(9, "").Long(0).Long(0);
    bytes.Long(1).Layer(9, true, "Layer", {});
    WriteBytes(document.toStdString(), bytes.Bytes());

    QProcess program;
    StartOffscreen(program, PLUMARO_PROGRAM, document, config.path(), documents.path());
    EXPECT_TRUE(WaitUntilRecorded(program, config.path(), document));
    ExpectQuitsCleanly(program);
  }
}

// A document whose picture is a PDF that QtPdf loops on for ever: the quit request ends the wait
// for its PDF helper at once, and the open with it. The program ends without having opened the
// document, which it would have opened with the file's icon once the helper ran past its deadline.
TEST(Program, QuitsCleanlyWhileAPdfHelperLoopsOnItsPicture) {
  QTemporaryDir config;
  QTemporaryDir documents;
  ASSERT_TRUE(config.isValid() && documents.isValid());
  const std::string pdf = documents.filePath("loops.pdf").toStdString();
  PictureFixtures::WriteLoopingPdf(pdf);
  const QString document = documents.filePath("loops.qorv");
  HandBuiltDocument bytes;
  bytes.Long(9).Text(pdf).Font("Times", 14, false).Long(0).Style(9, "").Long(0).Long(0);
  bytes.Long(1).Layer(9, true, "Layer", {});
  PictureFixtures::WriteBytes(document.toStdString(), bytes.Bytes());

  QProcess program;
  StartOffscreen(program, PLUMARO_PROGRAM, document, config.path(), documents.path());
  ASSERT_TRUE(WaitUntilItStartsAProcess(program));
  ExpectQuitsCleanly(program);
  EXPECT_FALSE(Recorded(config.path(), document));
}

// A document named through a pipe is read once, from what its writer gives; one named through a
// pipe nobody writes to is given up after a bounded wait. The quit request is heard either way.
TEST(Program, ReadsADocumentThroughAPipeAndHearsTheQuitRequestWhenNobodyWrites) {
  QTemporaryDir config;
  QTemporaryDir documents;
  ASSERT_TRUE(config.isValid() && documents.isValid());
  QFile corpus(PLUMARO_CORPUS "/version-10.qorv");
  ASSERT_TRUE(corpus.open(QIODevice::ReadOnly));
  {
    const QString piped = documents.filePath("piped.qorv");
    const PipeWriter writer(piped.toStdString(), corpus.readAll().toStdString());
    QProcess program;
    StartOffscreen(program, PLUMARO_PROGRAM, piped, config.path(), documents.path());
    EXPECT_TRUE(WaitUntilRecorded(program, config.path(), piped));
    ExpectQuitsCleanly(program);
  }
  const QString silent = documents.filePath("silent.qorv");
  ASSERT_EQ(mkfifo(silent.toLocal8Bit().constData(), 0600), 0);
  QProcess program;
  StartOffscreen(program, PLUMARO_PROGRAM, silent, config.path(), documents.path());
  EXPECT_TRUE(WaitUntilItOpens(program, silent));
  ExpectQuitsCleanly(program);
  EXPECT_FALSE(Recorded(config.path(), silent));
}

}  // namespace
