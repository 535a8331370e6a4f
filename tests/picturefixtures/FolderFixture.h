#pragma once
// A test with a folder of its own, removed after it, and the few ways its tests name, write and
// read the files they put there.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "PictureFixtures.h"

class FolderFixture : public ::testing::Test {
protected:
  std::string PathOf(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

  void WriteFile(const std::string& name, const std::string& bytes) const { PictureFixtures::WriteBytes(PathOf(name), bytes); }

  // The file's bytes, or "<missing>" when it cannot be read.
  std::string ReadFile(const std::string& name) const {
    QFile file(QString::fromStdString(PathOf(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
  }

  QTemporaryDir dir_;
};
