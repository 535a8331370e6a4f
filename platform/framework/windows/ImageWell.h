#pragma once
// Shows a picture centred in the control; without a picture it shows nothing.

#include <memory>

#include "RectControl.h"

class Picture;

class ImageWell : public RectControl {
public:
  ImageWell();

  std::shared_ptr<Picture> Image() const { return image_; }
  void SetImage(std::shared_ptr<Picture> image);

private:
  std::shared_ptr<Picture> image_;
};
