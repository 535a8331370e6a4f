#pragma once
// The general importer: every format the platform's image readers know, with the images of a
// multi-image file (TIFF pages, GIF frames, icon sizes) as its image indexes, from 1.

#include <cstdint>
#include <memory>
#include <string>

class FolderItem;
class Picture;
namespace ImageFile {
class Opened;
}
namespace StreamedFile {
class Copy;
}

// Whether the general importer can be used; the platform's readers always can.
bool QuickTimePresentZRK();

// Whether a file of this name is one the general importer may read, judged by its extension.
bool QuickTimeReadsNameZRK(const std::string& fileName);

class QTGraphicsImporterZRK {
public:
  // Lasterror is 0 when some image of the file can be read, kNoImporter otherwise.
  void OpenFile(const FolderItem& file);
  int32_t Lasterror = 0;
  static constexpr int32_t kNoImporter = -2003;

  int32_t ImageCount() const { return imageCount_; }
  int32_t ImageIndex = 1;
  int32_t NaturalBoundsWidth() const;
  int32_t NaturalBoundsHeight() const;

  // Image ImageIndex at width x height, its transparency as the mask; nil when it cannot be
  // made.
  std::shared_ptr<Picture> MakePicture(int32_t width, int32_t height) const;

private:
  struct Size {
    int32_t index = 0;  // the image it is of; 0 for none
    int32_t width = 0, height = 0;
  };
  const Size& NaturalSize() const;

  // The file's own path, or that of the copy of a streamed file's bytes.
  std::string path_;
  // That copy (FolderItem::StreamedCopy), kept while images are made from it.
  std::shared_ptr<const StreamedFile::Copy> streamed_;
  int32_t imageCount_ = 0;
  // The file as read to open it, kept until its first picture is made: its count, the first
  // picture's size and its pixels come from one reading and one scan of the file.
  mutable std::shared_ptr<ImageFile::Opened> opening_;
  // The last size told: the width and the height are asked one after the other.
  mutable Size size_;
};
