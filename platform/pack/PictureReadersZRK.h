#pragma once
// The pack's picture readers, each restricted to its own format: a file of another format
// gives nil. A reader that gives a picture and a mask keeps them apart; the mask is nil when
// the image has no transparency.

#include <memory>

class FolderItem;
class Picture;

struct PictureAndMaskZRK {
  std::shared_ptr<Picture> Pict;
  std::shared_ptr<Picture> Mask;
};

using TiffPictureZRK = PictureAndMaskZRK;
using PNGPictureZRK = PictureAndMaskZRK;

// The first frame of a GIF file.
class GIFZRK {
public:
  explicit GIFZRK(PictureAndMaskZRK firstFrame) : firstFrame_(std::move(firstFrame)) {}
  std::shared_ptr<Picture> MakeFirstPicture() const { return firstFrame_.Pict; }
  std::shared_ptr<Picture> MakeFirstMask() const { return firstFrame_.Mask; }

private:
  PictureAndMaskZRK firstFrame_;
};

std::shared_ptr<Picture> OpenAsJPEGZRK(const FolderItem& file);
// TIFF in either byte order.
std::shared_ptr<TiffPictureZRK> OpenAsTiffZRK(const FolderItem& file);
std::shared_ptr<PNGPictureZRK> OpenAsPNGZRK(const FolderItem& file);
std::shared_ptr<GIFZRK> OpenAsGIFZRK(const FolderItem& file);
