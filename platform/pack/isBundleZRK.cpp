/*
 * Tells whether a folder is a package, by its suffix alone.
 */
#include "isBundleZRK.h"

#include <QFileInfo>
#include <QStringList>

#include "FolderItem.h"

bool isBundleZRK(const FolderItem& item) {
  if (!item.Directory()) return false;
  static const QStringList packages = {"app", "bundle", "framework", "plugin", "pkg"};
  const QString path = QString::fromStdString(item.AbsolutePath());
  // For "/x/Foo.app/" QFileInfo would see an empty file name, hence no suffix.
  return packages.contains(QFileInfo(path.endsWith('/') ? path.chopped(1) : path).suffix(), Qt::CaseInsensitive);
}
