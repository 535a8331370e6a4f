#pragma once
// The real program started as a user starts it, watched from outside: offscreen, with a
// configuration folder of its own and a document named on its command line.

#include <QProcess>
#include <QString>
#include <QStringList>

// Starts the program in the working folder, opening the document. The environment is the
// test's own, with the offscreen platform and XDG_CONFIG_HOME set to the configuration folder.
void StartOffscreen(QProcess& program, const QString& executable, const QString& document,
                    const QString& configFolder, const QString& workingFolder,
                    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

// Whether the program has recorded the document among its recent documents, which it does when
// it opens one.
bool Recorded(const QString& configFolder, const QString& document);
// True once the program has recorded the document: start-up is over and the document is open.
bool WaitUntilRecorded(QProcess& program, const QString& configFolder, const QString& document);

// True once the program's main thread has started a process of its own, such as a PDF helper.
bool WaitUntilItStartsAProcess(QProcess& program);

// True once the program holds the file open.
bool WaitUntilItOpens(QProcess& program, const QString& file);

// The files mapped into the running program, such as the shared libraries it loaded, as
// canonical paths.
QStringList MappedFiles(const QProcess& program);

// Sends the quit request the desktop sends (SIGTERM) and checks that the program ends with exit
// code 0.
void ExpectQuitsCleanly(QProcess& program);
