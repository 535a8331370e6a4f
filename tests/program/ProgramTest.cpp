// The program of the build tree, started as a user starts it: it loads its plug-in from the
// build tree, opens the document of its command line and ends cleanly on the quit request the
// desktop sends (SIGTERM), also when its pictures are missing.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

}  // namespace
