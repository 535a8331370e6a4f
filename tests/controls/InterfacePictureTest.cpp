/*
 * Checks how a picture is loaded on demand from the resources folder, and what is returned when it
 * cannot be. Each test gets a temporary folder, and an environment variable points the loader at
 * it until the test ends. Icons are written there, damaged or removed between calls to Get, which
 * shows that a failure is tried again while a success is kept.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "InterfacePicture.h"
#include "Picture.h"

namespace {
// Points the resources folder somewhere else for one test.
class ResourcesFolderAt {
public:
  explicit ResourcesFolderAt(const QString& path) {
    // An unset variable and an empty one are different states, so the old value is saved only if
    // there was one. The destructor then restores it or unsets the variable again.
    if (qEnvironmentVariableIsSet(kVariable)) saved_ = qgetenv(kVariable);
    qputenv(kVariable, path.toLocal8Bit());
  }
  ~ResourcesFolderAt() {
    if (saved_)
      qputenv(kVariable, *saved_);
    else
      qunsetenv(kVariable);
  }

private:
  static constexpr const char* kVariable = "PLUMARO_RESOURCES";
  std::optional<QByteArray> saved_;
};

class InterfacePictureTest : public ::testing::Test {
protected:
  QString PathOf(const QString& name) const { return QDir(folder_.path()).filePath(name); }

  void WriteIcon(const QString& name) const {
    QImage icon(20, 10, QImage::Format_RGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(PathOf(name), "PNG"));
  }

  // The order of these two members matters: the path must exist before resources_ reads it.
  // Destruction runs the other way, so the variable is restored before the folder is deleted.
  QTemporaryDir folder_;
  ResourcesFolderAt resources_{folder_.path()};
};
}  // namespace

TEST_F(InterfacePictureTest, MissingFileGivesNilUntilItIsBackThenKeepsThePicture) {
  InterfacePicture icon("Icone Test.png");
  EXPECT_EQ(icon.Get(), nullptr);
  // Asking twice shows that a failed load may be repeated and gives nil again.
  EXPECT_EQ(icon.Get(), nullptr);

  WriteIcon("Icone Test.png");
  const std::shared_ptr<Picture> loaded = icon.Get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 20);
  EXPECT_EQ(loaded->Height(), 10);

  // With the file gone, the same pointer can come only from what the object kept.
  ASSERT_TRUE(QFile::remove(PathOf("Icone Test.png")));
  EXPECT_EQ(icon.Get(), loaded);
}

TEST_F(InterfacePictureTest, UnreadableFileGivesNil) {
  QFile damaged(PathOf("Damaged.jpg"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a picture at all");
  damaged.close();
  EXPECT_EQ(InterfacePicture("Damaged.jpg").Get(), nullptr);
}

TEST_F(InterfacePictureTest, MissingResourcesFolderGivesNil) {
  WriteIcon("Icon.png");
  // Replaces the fixture's folder for the rest of this test, then puts it back. The icon does
  // exist in the fixture's folder, so nil shows that the variable is followed.
  ResourcesFolderAt nowhere(PathOf("no such folder"));
  EXPECT_EQ(InterfacePicture("Icon.png").Get(), nullptr);
}

TEST_F(InterfacePictureTest, AMissingPictureLeavesTheOthersAvailable) {
  WriteIcon("Present.png");
  InterfacePicture missing("Missing.png");
  InterfacePicture present("Present.png");
  EXPECT_EQ(missing.Get(), nullptr);
  EXPECT_NE(present.Get(), nullptr);
}
