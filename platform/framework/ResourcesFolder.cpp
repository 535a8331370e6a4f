/*
 * Tries the possible places in a fixed order, passing each path through one check that gives nil
 * unless it is an existing directory.
 */
#include "ResourcesFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "FolderItem.h"

namespace {
std::shared_ptr<FolderItem> ExistingFolder(const QString& path) {
  const QFileInfo folder(path);
  if (!folder.isDir()) return nullptr;
  // Cleaning turns "/opt/bin/../share/plumaro" into "/opt/share/plumaro".
  return GetFolderItem(QDir::cleanPath(folder.absoluteFilePath()).toStdString());
}
}  // namespace

std::shared_ptr<FolderItem> ResourcesFolder() {
  const QString overridden = qEnvironmentVariable("PLUMARO_RESOURCES");
  // A variable that names no folder gives nil; the shipped folder is not tried instead.
  if (!overridden.isEmpty()) return ExistingFolder(overridden);
  return ShippedResourcesFolder();
}

std::shared_ptr<FolderItem> ShippedResourcesFolder() {
  if (QCoreApplication::instance()) {
    if (auto installed = ExistingFolder(QCoreApplication::applicationDirPath() + "/../share/plumaro")) return installed;
  }
  return ExistingFolder(QStringLiteral(PLUMARO_BUILD_RESOURCES));
}
