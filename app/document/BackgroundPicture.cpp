/*
 * Reads a picture file into this object, then hands the result to the shared editing state in a
 * separate step.
 */
#include "BackgroundPicture.h"

#include "Annotate.h"
#include "FolderItem.h"
#include "PicList.h"
#include "PicLoader.h"
#include "Picture.h"

bool BackgroundPicture::Load(const std::shared_ptr<FolderItem>& file) {
  if (!file || !file->Exists()) return false;
  const std::shared_ptr<PicList> list = PicLoader::LoadPictures(file);
  const std::shared_ptr<Picture> full = list ? list->Get(0) : nullptr;
  if (!full) return false;
  // The members are set only after the last check, so an earlier failure or exception leaves them
  // as they were.
  Full = full;
  Pictures = list;
  DisplayName = Annotate::PictureDisplayName(file->AbsolutePath());
  return true;
}

void BackgroundPicture::Commit() const {
  Annotate::ppLoaded = Full;
  Annotate::ListDimage = Pictures;
  Annotate::BackGroundPictureName = DisplayName;
}
