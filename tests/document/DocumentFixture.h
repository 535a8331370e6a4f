#pragma once
// A clean shared state for each test of saving and opening: no open document, and a temporary
// folder.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "BinaryStream.h"
#include "DocumentFile.h"
#include "FolderItem.h"
#include "Picture.h"
#include "TAnnoted.h"

class DocumentFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::string PathOf(const std::string& name) const;
  std::shared_ptr<FolderItem> FileWith(const std::string& name, const std::string& bytes) const;
  static std::string Contents(const std::shared_ptr<FolderItem>& file);
  // Reads bytes as a document file through the same path as an open.
  static DocumentFile::Result ReadBytes(const std::string& bytes);

  // A 4 x 3 picture of distinct colours with a mask of several levels, one pixel fully clear.
  static std::shared_ptr<Picture> MaskedPicture();
  static void ExpectSamePixels(Picture& a, Picture& b);
  // A document as the New command makes it, with ppLoaded as its picture.
  static std::shared_ptr<TAnnoted> NewDocument();
  // Extra fonts and styles, a deleted annotation, several layers.
  static std::shared_ptr<TAnnoted> RichDocument();

  // A picture file in the temporary folder.
  void WritePictureFile(const std::string& name) const;

  // Makes a document open with a picture, overlays and a file name, to see that failures keep
  // it.
  void OpenEarlierDocument();
  void ExpectEarlierDocumentStillOpen() const;
  // An open committed its document for the main window to show: on its first layer, the
  // earlier overlays gone for the new ones to be built.
  static void ExpectCommittedForShowing();

private:
  QTemporaryDir folder_;
  std::shared_ptr<TAnnoted> earlier_;
  std::shared_ptr<Picture> earlierPicture_;
};
