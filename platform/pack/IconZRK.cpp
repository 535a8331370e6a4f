#include "IconZRK.h"

#include <QDir>
#include <QIcon>
#include <QMimeDatabase>
#include <QStandardPaths>

#include "FolderItem.h"
#include "PictureQt.h"

namespace {

constexpr int kThumbnailSize = 128;
constexpr int kHugeSize = 48;
constexpr int kLargeSize = 32;
constexpr int kSmallSize = 16;

// Without a desktop session (the offscreen platform, bare window managers) Qt names no icon
// theme: the freedesktop "default" theme of the system's icon folders then stands in.
void EnsureIconTheme() {
  if (!QIcon::themeName().isEmpty()) return;
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
    if (!paths.contains(folder)) paths << folder;
  QIcon::setThemeSearchPaths(paths);
  QIcon::setThemeName("default");
  if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName("hicolor");
}

QIcon IconFor(const FolderItem& file) {
  EnsureIconTheme();
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.AbsolutePath()));
  const QString generic = file.Directory() ? "folder" : "application-x-generic";
  for (const QString& name : {type.iconName(), type.genericIconName(), generic}) {
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
  }
  return {};
}

struct Member {
  std::shared_ptr<Picture> colours;
  std::shared_ptr<Picture> mask;
};

// The icon at one size: its colours and its alpha as a mask (all drawn when it has none).
Member Render(const QIcon& icon, int size) {
  const QImage image = icon.pixmap(QSize(size, size)).toImage();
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
