/*
 * Picks the settings folder with a single test, since an unset, empty or relative variable is not
 * absolute.
 */
#include "PreferencesFolder.h"

#include <QDir>

#include "FolderItem.h"

std::shared_ptr<FolderItem> PreferencesFolder() {
  const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString folder = QDir::isAbsolutePath(configured) ? configured : QDir::homePath() + "/.config";
  return GetFolderItem(QDir::cleanPath(folder).toStdString() + "/");
}
