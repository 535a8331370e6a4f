#pragma once
// A document's background picture at full size, with the list of pictures it was read from
// and the name it is shown under: what the shared editing state holds of it. Reading a
// document and choosing a background picture fill one of these first; it becomes the shared
// state's only once the whole command has succeeded, and the main window then fits it to the
// canvas.

#include <memory>
#include <string>

class FolderItem;
class PicList;
class Picture;

class BackgroundPicture {
public:
  // The picture at full size (Annotate::ppLoaded); nil for a document without a picture.
  std::shared_ptr<Picture> Full;
  // The pictures of the file it came from (Annotate::ListDimage); nil when it came from a
  // document file.
  std::shared_ptr<PicList> Pictures;
  // Annotate::BackGroundPictureName.
  std::string DisplayName;
  // It came from elsewhere than the path the document stored: from the document file itself,
  // or from a file the user located (Annotate::BackGroudPictRelocalized after a read).
  bool Relocalized = false;

  // Reads the first picture of a picture file through the importer, without fitting it. A
  // picture without a mask of its own is opaque all over: its mask is implied, never made (a
  // 24-megapixel mask would take 96 MB to say nothing). False, and nothing changed, when the
  // file is missing or holds no picture; IOException, and nothing changed, when its reader gave
  // up on it (a PDF whose helper ran past its deadline, died or ran out of memory), or
  // QuitInterruptionException when a request to quit broke the reading off.
  bool Load(const std::shared_ptr<FolderItem>& file);

  // The shared editing state takes the picture, its list and its name.
  void Commit() const;
};
