#pragma once
// For the platform only, not for application code: TIFF images whose samples lie in planes of
// their own (all the red, then all the green, ...) in the layouts that Qt's decoder reads
// straight into 16-bit or floating-point pixels: RGB and RGBA of 16-bit and floating-point
// samples. Qt's decoder reads them as if each pixel's samples lay together: it fills each row
// from the first plane alone, a third or a quarter of it, and leaves the rest as the memory held.
// Such an image is read here with libtiff, plane by plane, into the pixels Qt's decoder gives the
// same image stored with its samples together.

#include <QIODevice>
#include <QImage>

#include <optional>

namespace TiffPlanes {

// Image `index` of the TIFF that `device` holds from its start, where it is of those layouts and
// `format` is the one that Qt's decoder tells for it; nothing for any other image, which Qt's
// decoder reads right. A null image where its planes cannot be read. As stored: neither turned
// the way up its orientation tag says nor scaled.
std::optional<QImage> Read(QIODevice& device, int index, QImage::Format format);

}  // namespace TiffPlanes
