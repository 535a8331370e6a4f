#pragma once
// What the main window's tests share: the program's file types, application object and
// English texts made once, a fresh empty document before each test, a temporary folder, and
// picture files drawn in code.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "Color.h"
#include "MW.h"
#include "Pixels.h"
#include "ScriptedServices.h"

#include "FolderItem.h"

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the window's content size, which lays it out.
  void ResizeTo(int32_t width, int32_t height);
  // A file of the temporary folder (it need not exist).
  std::shared_ptr<FolderItem> File(const std::string& name) const;
  // A PNG file of one colour, or of two halves (left, right) when right is given.
  std::shared_ptr<FolderItem> PictureFile(const std::string& name, int w, int h, QColor left, QColor right = {});
  // Loads a picture file of that size as the background.
  void LoadPicture(int w, int h, QColor colour = QColor(40, 90, 160));

  MW& window = MW::Instance();
  QTemporaryDir folder;
};

// Whether two colours differ by at most tolerance in each channel.
bool Near(Color a, Color b, int tolerance);
// The whole content of a file; empty when it cannot be read.
std::string Bytes(const std::shared_ptr<FolderItem>& f);
