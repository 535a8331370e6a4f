#pragma once
// A file's icon at the four sizes the pack knows: thumbnail (128 pixels), huge (48), large (32)
// and small (16), each as 32-bit colours with an 8-bit mask. The desktop's icons have no
// 8-, 4- or 1-bit variants: those members stay nil.

#include <memory>

class Picture;

struct IconFamilyZRK {
  std::shared_ptr<Picture> Thumbnail32BitData, Thumbnail8BitMask;
  std::shared_ptr<Picture> Huge32BitData, Huge8BitData, Huge4BitData, Huge1BitData, Huge8BitMask, Huge1BitMask;
  std::shared_ptr<Picture> Large32BitData, Large8BitData, Large4BitData, Large1BitData, Large8BitMask, Large1BitMask;
  std::shared_ptr<Picture> Small32BitData, Small8BitData, Small4BitData, Small1BitData, Small8BitMask, Small1BitMask;
};
