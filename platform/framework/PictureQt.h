#pragma once
// For the platform only, not for application code: pictures to and from Qt images (the picture
// readers, picture <-> bytes, drawing a picture with its mask).

#include <QImage>

#include <cstdint>
#include <memory>

#include "Picture.h"

// The last composition of a picture with its mask, and the states it was built from.
struct MaskedImageCache {
  QImage Image;
  uint64_t PictureStamp = 0;
  uint64_t MaskStamp = 0;
};

class PictureQt {
public:
  // A picture of the image's pixels; an alpha channel becomes the mask (opaque black, clear
  // white) and the colours stay straight. Nil for a null image; OutOfMemoryException above
  // the pixel budget. An image handed over by move is split in place, without a copy.
  static std::shared_ptr<Picture> FromImage(QImage image);

  // The picture with its mask as alpha, in ARGB32_Premultiplied, or its own RGB32 pixels when
  // it has no mask. Built once per change of the picture or its mask, so drawing the same
  // masked picture twice costs one composition. A reference, valid until the picture or its
  // mask changes: Qt deep-copies an image that a painter is open on even for a shared copy, and
  // a backdrop is drawn into while it is shown, so drawing it never takes a copy.
  static const QImage& MaskedImage(const Picture& picture);
};
