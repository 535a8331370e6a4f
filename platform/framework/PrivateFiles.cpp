/*
 * Looks for a private file in two places relative to the executable, the folder beside it first,
 * so a file there hides an installed one.
 */
#include "PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::string FindPrivateFile(const std::string& name) {
  if (!QCoreApplication::instance()) return {};
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QString file = QString::fromStdString(name);
  for (const QString& candidate : {file, "../lib/plumaro/" + file}) {
    const QFileInfo info(programFolder.filePath(candidate));
    if (info.exists()) return QDir::cleanPath(info.absoluteFilePath()).toStdString();
  }
  return {};
}
