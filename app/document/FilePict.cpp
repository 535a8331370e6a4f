/*
 * Holds one shared picture file type; a second _Initialize would replace it, leaving earlier
 * callers with the old object.
 */
#include "FilePict.h"

namespace FilePict {
namespace {
std::shared_ptr<FileType> pmyPictures;
}  // namespace

void _Initialize() {
  auto type = std::make_shared<FileType>();
  type->Name = "Images";
  type->Extensions = "jpg;jpeg;bmp;png;tif;tiff;gif;pct;pdf";
  pmyPictures = type;
}

std::shared_ptr<FileType> myPictures() { return pmyPictures; }
}  // namespace FilePict
