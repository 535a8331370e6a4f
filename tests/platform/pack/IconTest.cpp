#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>

#include <cstdio>

#include "ChildCase.h"
#include "FolderItem.h"
#include "IconZRK.h"
#include "Picture.h"
#include "PictureFixtures.h"
#include "isBundleZRK.h"

using namespace PictureFixtures;

namespace {
// A session whose desktop names no icon theme but the one given (Qt names "hicolor" under a
// bare window manager, nothing on the offscreen platform) and whose only icon folder is the
// test's own; undone afterwards.
class NoDesktopTheme {
public:
  NoDesktopTheme(const std::string& dataFolder, const char* named)
      : dataDirs_(qgetenv("XDG_DATA_DIRS")), dataHome_(qgetenv("XDG_DATA_HOME")), paths_(QIcon::themeSearchPaths()),
        theme_(QIcon::themeName()) {
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(dataFolder));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataFolder));
    QIcon::setThemeSearchPaths({QString::fromStdString(dataFolder + "/icons")});
    QIcon::setThemeName(named);
  }
  ~NoDesktopTheme() {
    qputenv("XDG_DATA_DIRS", dataDirs_);
    qputenv("XDG_DATA_HOME", dataHome_);
    QIcon::setThemeSearchPaths(paths_);
    QIcon::setThemeName(theme_);
  }

private:
  QByteArray dataDirs_, dataHome_;
  QStringList paths_;
  QString theme_;
};

void WriteTheme(const Folder& folder, const std::string& name, const std::string& index) {
  QDir().mkpath(QString::fromStdString(folder.Path("icons/" + name + "/48x48/mimetypes")));
  WriteBytes(folder.Path("icons/" + name + "/index.theme"), "[Icon Theme]\nName=" + name + "\n" + index);
}

// In a child on a screen that Qt scales: the sides of the file's icon at each of its sizes.
int IconSidesOnAScaledScreen(const QStringList& arguments) {
  const IconZRK icon(*GetFolderItem(arguments.at(0).toStdString()));
  if (!icon.Valid()) return 2;
  const IconFamilyZRK& f = *icon.IconFamily;
  bool ok = true;
  for (const auto& [colours, side] : {std::pair{f.Thumbnail32BitData, 128}, {f.Huge32BitData, 48}, {f.Large32BitData, 32}, {f.Small32BitData, 16}}) {
    std::fprintf(stderr, "%d x %d for %d\n", colours->Width(), colours->Height(), side);
    ok = ok && colours->Width() <= side && colours->Height() <= side;
  }
  return ok ? 0 : 1;
}

constexpr char kScaledIcon[] = "PLUMARO_TEST_ICON_ON_A_SCALED_SCREEN";
[[maybe_unused]] const bool scaledIconChild = RegisterChildCase(kScaledIcon, IconSidesOnAScaledScreen);
}  // namespace

// Each size is in the icon's own pixels, whatever the screen's scale: an icon of twice the
// side filed as a smaller one was drawn garbled.
TEST(IconZRK, TheSizesAreTheIconsOwnPixelsOnAScreenThatQtScales) {
  Folder folder;
  WritePdf(folder.Path("doc.pdf"), {{QSizeF(10, 10), Qt::red}});
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_SCALE_FACTOR", "2");
  const ChildOutcome child = RunChildCase(kScaledIcon, {QString::fromStdString(folder.Path("doc.pdf"))}, environment);
  ASSERT_TRUE(child.Finished);
  EXPECT_EQ(child.Status, QProcess::NormalExit);
  EXPECT_EQ(child.Code, 0) << child.Said;
}

TEST(IconZRK, GivesTheFourSizesWithMasksAndNoLowerDepths) {
  Folder folder;
  WritePdf(folder.Path("doc.pdf"), {{QSizeF(10, 10), Qt::red}});
  for (const std::string name : {"doc.pdf", ""}) {
    SCOPED_TRACE(name);
    const IconZRK icon(*GetFolderItem(folder.Path(name)));
    ASSERT_TRUE(icon.Valid());
    const IconFamilyZRK& family = *icon.IconFamily;
    const std::pair<std::shared_ptr<Picture>, std::shared_ptr<Picture>> sizes[] = {
        {family.Thumbnail32BitData, family.Thumbnail8BitMask}, {family.Huge32BitData, family.Huge8BitMask},
        {family.Large32BitData, family.Large8BitMask}, {family.Small32BitData, family.Small8BitMask}};
    for (const auto& [colours, mask] : sizes) {
      ASSERT_TRUE(colours && mask);
      EXPECT_EQ(mask->Width(), colours->Width());
      EXPECT_EQ(mask->Height(), colours->Height());
    }
    EXPECT_LE(family.Small32BitData->Width(), 16);
    EXPECT_FALSE(family.Huge8BitData || family.Huge1BitMask || family.Large4BitData || family.Small1BitData);
  }
}

TEST(IconZRK, APlainTextFileGetsAnIconWithoutADesktopTheme) {
  constexpr QRgb kRed = 0xffff0000, kWhite = 0xffffffff, kBlack = 0xff000000;
  struct Case {
    const char* what;
    const char* named;  // the theme the session names
    bool sheetsTheme;   // a theme with file icons beside a "default" that is only a cursor theme
    QRgb centre;        // the colour in the icon's middle: the theme's red, or our own white sheet
  };
  const Case cases[] = {
      {"no theme named, one with file icons installed", "", true, kRed},
      {"hicolor named, one with file icons installed", "hicolor", true, kRed},
      {"no theme installed", "", false, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Folder data;
    WriteTheme(data, "default", "Inherits=NoSuchCursors\n");
    if (c.sheetsTheme) {
      WriteTheme(data, "Sheets", "Directories=48x48/mimetypes\n[48x48/mimetypes]\nSize=48\nType=Fixed\n");
      QImage red(48, 48, QImage::Format_ARGB32);
      red.fill(kRed);
      WriteImage(data.Path("icons/Sheets/48x48/mimetypes/text-x-generic.png"), red, "PNG");
    }
    WriteBytes(data.Path("notes.txt"), "Some words, nothing else.\n");
    const NoDesktopTheme session(data.Path(""), c.named);
    const IconZRK icon(*data.Item("notes.txt"));
    ASSERT_TRUE(icon.Valid());
    const IconFamilyZRK& family = *icon.IconFamily;
    const int middle = family.Thumbnail32BitData->Width() / 2;
    EXPECT_EQ(PixelOf(family.Thumbnail32BitData, middle, middle), c.centre);
    EXPECT_EQ(PixelOf(family.Thumbnail8BitMask, middle, middle), kBlack);
  }
}

TEST(IconZRK, IsInvalidForAMissingFile) {
  Folder folder;
  EXPECT_FALSE(IconZRK(*folder.Item("missing.pdf")).Valid());
}

TEST(isBundleZRK, TellsPackageFoldersFromOthers) {
  Folder folder;
  QDir(QString::fromStdString(folder.Path(""))).mkpath("Viewer.app");
  QDir(QString::fromStdString(folder.Path(""))).mkpath("Photos");
  WriteBytes(folder.Path("file.app"), "x");
  EXPECT_TRUE(isBundleZRK(*GetFolderItem(folder.Path("Viewer.app"))));
  EXPECT_FALSE(isBundleZRK(*GetFolderItem(folder.Path("Photos"))));
  EXPECT_FALSE(isBundleZRK(*folder.Item("file.app")));
}
