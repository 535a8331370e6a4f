/*
 * Holds one shared JPEG file type, stored once its fields are set; a change through the returned
 * pointer reaches every holder.
 */
#include "Kestrix.h"

namespace Kestrix {
namespace {
std::shared_ptr<FileType> pJpeg;
}  // namespace

void _Initialize() {
  auto type = std::make_shared<FileType>();
  type->Name = "image/jpeg";
  type->Extensions = ".jpg";
  type->MacType = "JPEG";
  type->MacCreator = "prvw";
  type->Description = "JPEG";
  pJpeg = type;
}

std::shared_ptr<FileType> Jpeg() { return pJpeg; }
}  // namespace Kestrix
