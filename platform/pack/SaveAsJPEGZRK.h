#pragma once
// JPEG export: a picture written into a file as a JPEG image. The file is replaced only by a
// complete image (AtomicFile.h): a failed export leaves whatever file was there untouched.

#include <cstdint>
#include <memory>

class FolderItem;
class Picture;

// quality 0 (smallest) to 100 (best). The picture's pixels are written; a JPEG holds no mask.
// False when the picture is empty or the file could not be written.
bool SaveAsJPEGZRK(const std::shared_ptr<FolderItem>& file, const std::shared_ptr<Picture>& picture, int32_t quality);
