// The key the updates are checked with is the one the program was shipped with: a resources
// folder named in the environment changes the pictures and help documents shown, never it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FolderItem.h"
#include "ResourcesFolder.h"
#include "SUUpdaterZRK.h"

namespace {
std::string FirstLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readLine()).trimmed().toStdString();
}
}  // namespace

TEST(UpdaterSettings, TheKeyComesFromTheShippedResourcesWhateverFolderTheEnvironmentNames) {
  const auto shipped = ShippedResourcesFolder();
  ASSERT_TRUE(shipped);
  const std::string shippedKey = FirstLine(QString::fromStdString(shipped->AbsolutePath() + "PlumaroUpdater/PublicKey.txt"));
  ASSERT_FALSE(shippedKey.empty());
  QTemporaryDir elsewhere;
  ASSERT_TRUE(QDir(elsewhere.path()).mkpath("PlumaroUpdater"));
  QFile key(elsewhere.filePath("PlumaroUpdater/PublicKey.txt"));
  ASSERT_TRUE(key.open(QIODevice::WriteOnly));
  key.write("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=\n");
  key.close();

  qputenv("PLUMARO_RESOURCES", elsewhere.path().toUtf8());
  const std::string used = SUUpdaterZRK::Settings().PublicKey;
  const auto named = ResourcesFolder();
  qunsetenv("PLUMARO_RESOURCES");

  EXPECT_EQ(used, shippedKey);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->AbsolutePath(), GetFolderItem(QDir(elsewhere.path()).canonicalPath().toStdString())->AbsolutePath());
}
