/*
 * Encodes the picture's surface as JPEG into an AtomicFile, whose Commit decides the result.
 */
#include "SaveAsJPEGZRK.h"

#include <QImageWriter>

#include "AtomicFile.h"
#include "FolderItem.h"
#include "PaintSurface.h"
#include "Picture.h"

bool SaveAsJPEGZRK(const std::shared_ptr<FolderItem>& file, const std::shared_ptr<Picture>& picture, int32_t quality) {
  if (!file || !picture || picture->Width() < 1 || picture->Height() < 1) return false;
  AtomicFile out(file->AbsolutePath());
  if (!out.Open()) return false;
  QImageWriter writer(&out.Device(), "jpeg");
  writer.setQuality(quality);
  // Returning before Commit keeps a partly written image from replacing the file.
  if (!writer.write(picture->Surface().Image())) return false;
  return out.Commit();
}
