#include "IconZRK.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <algorithm>

#include "FolderItem.h"
#include "PictureQt.h"
#include "ResourcesFolder.h"

namespace {

constexpr int kThumbnailSize = 128;
constexpr int kHugeSize = 48;
constexpr int kLargeSize = 32;
constexpr int kSmallSize = 16;

constexpr const char* kOwnIconFile = "FileIcon128.png";

// The icon folders Qt searches and those of the system's data folders.
QStringList IconFolders() {
  QStringList folders = QIcon::themeSearchPaths();
  for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
    if (!folders.contains(folder)) folders << folder;
  return folders;
}

// The freedesktop themes installed in the folders: the system's "default" first, "hicolor",
// which holds few file icons, last.
QStringList InstalledThemes(const QStringList& folders) {
  QStringList themes;
  for (const QString& folder : folders)
    for (const QString& theme : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
      if (!themes.contains(theme) && QFileInfo::exists(folder + "/" + theme + "/index.theme")) themes << theme;
  const auto moveTo = [&themes](const QString& theme, qsizetype at) {
    if (themes.removeAll(theme) > 0) themes.insert(std::min(at, themes.size()), theme);
  };
  moveTo("default", 0);
  moveTo("hicolor", themes.size());
  return themes;
}

bool ThemeHasFileIcons() { return QIcon::hasThemeIcon("text-x-generic") || QIcon::hasThemeIcon("application-x-generic"); }

// Without a desktop session Qt names no icon theme (the offscreen platform) or only "hicolor"
// (bare window managers), which holds few file icons: the first installed theme that has them
// stands in. A "default" theme may be no more than a cursor theme, so each is asked for a file
// icon before it is taken.
void EnsureIconTheme() {
  const QString named = QIcon::themeName();
  if (!named.isEmpty() && ThemeHasFileIcons()) return;
  const QStringList folders = IconFolders();
  QIcon::setThemeSearchPaths(folders);
  if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName("hicolor");
  const QStringList themes = InstalledThemes(folders);
  for (const QString& theme : themes) {
    QIcon::setThemeName(theme);
    if (ThemeHasFileIcons()) return;
  }
  // None has: the theme named stays, and files get the program's own icon.
  QIcon::setThemeName(named.isEmpty() ? "hicolor" : named);
}

// A sheet of our own for a file when no theme installed has an icon for it.
QIcon OwnIcon() {
  const std::shared_ptr<FolderItem> resources = ResourcesFolder();
  if (!resources) return {};
  const QString path = QString::fromStdString(resources->AbsolutePath()) + "/" + kOwnIconFile;
  return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

QIcon IconFor(const FolderItem& file) {
  EnsureIconTheme();
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.AbsolutePath()));
  const QString generic = file.Directory() ? "folder" : "application-x-generic";
  for (const QString& name : {type.iconName(), type.genericIconName(), generic}) {
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
  }
  return OwnIcon();
}

struct Member {
  std::shared_ptr<Picture> colours;
  std::shared_ptr<Picture> mask;
};

// The icon at one size: its colours and its alpha as a mask (all drawn when it has none). The
// size is in the icon's own pixels: left to itself Qt makes the pixmap at the screen's scale,
// twice as many pixels each way at scale 2, which the members of each size are not.
Member Render(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
  Member member;
  member.colours = PictureQt::FromImage(image);
  if (!member.colours) return member;
  member.mask = member.colours->Mask(true);
  member.colours->SetMask(nullptr);
  return member;
}

}  // namespace

IconZRK::IconZRK(const FolderItem& file) {
  if (!file.Exists()) return;
  const QIcon icon = IconFor(file);
  if (icon.isNull()) return;
  auto family = std::make_shared<IconFamilyZRK>();
  const Member thumbnail = Render(icon, kThumbnailSize), huge = Render(icon, kHugeSize),
               large = Render(icon, kLargeSize), small = Render(icon, kSmallSize);
  family->Thumbnail32BitData = thumbnail.colours;
  family->Thumbnail8BitMask = thumbnail.mask;
  family->Huge32BitData = huge.colours;
  family->Huge8BitMask = huge.mask;
  family->Large32BitData = large.colours;
  family->Large8BitMask = large.mask;
  family->Small32BitData = small.colours;
  family->Small8BitMask = small.mask;
  IconFamily = family;
}
