#include "TiffPlanes.h"

#include <QFloat16>
#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

#include "PictureMemory.h"

namespace {

// libtiff reads through the device; it never writes nor maps it.
tmsize_t ReadBytes(thandle_t device, void* data, tmsize_t size) { return static_cast<QIODevice*>(device)->read(static_cast<char*>(data), size); }
tmsize_t WriteNothing(thandle_t, void*, tmsize_t) { return 0; }
toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  auto* device = static_cast<QIODevice*>(handle);
  const qint64 from = whence == SEEK_CUR ? device->pos() : whence == SEEK_END ? device->size() : 0;
  device->seek(from + static_cast<qint64>(offset));
  return static_cast<toff_t>(device->pos());
}
int CloseNothing(thandle_t) { return 0; }
toff_t Size(thandle_t device) { return static_cast<toff_t>(static_cast<QIODevice*>(device)->size()); }
int MapNothing(thandle_t, void**, toff_t*) { return 0; }
void UnmapNothing(thandle_t, void*, toff_t) {}

struct TiffClose {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, TiffClose>;

// The pixels Qt's decoder makes of 16-bit and floating-point RGB: four samples a pixel, the
// fourth one (1.0) where the image has no alpha.
struct Layout {
  int SampleBytes = 0;  // 0: not one of them
  bool Alpha = false;
};

Layout LayoutOf(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGBX64:
    case QImage::Format_RGBX16FPx4:
      return {2, false};
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
      return {2, true};
    case QImage::Format_RGBX32FPx4:
      return {4, false};
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
      return {4, true};
    default:
      return {};
  }
}

// The sample of an opaque alpha in `format`, `bytes` bytes of it.
void WriteOpaque(uchar* at, QImage::Format format, int bytes) {
  if (format == QImage::Format_RGBX64) {
    const uint16_t one = 0xffff;
    std::memcpy(at, &one, sizeof(one));
  } else if (bytes == 2) {
    const qfloat16 one(1.0f);
    std::memcpy(at, &one, sizeof(one));
  } else {
    const float one = 1.0f;
    std::memcpy(at, &one, sizeof(one));
  }
}

// Spreads `count` samples of one plane, `bytes` each, over every fourth sample of `to`.
void Spread(const uchar* from, uchar* to, uint32_t count, int bytes) {
  const int step = 4 * bytes;
  for (uint32_t i = 0; i < count; ++i) std::memcpy(to + i * step, from + i * bytes, static_cast<size_t>(bytes));
}

// Plane `sample` of an image stored in strips, a row at a time, in order.
bool ReadStripPlane(TIFF* tiff, QImage& image, uint16_t sample, int bytes) {
  const auto width = static_cast<uint32_t>(image.width());
  std::vector<uchar> row(static_cast<size_t>(std::max<tmsize_t>(TIFFScanlineSize(tiff), tmsize_t{width} * bytes)));
  for (int y = 0; y < image.height(); ++y) {
    if (TIFFReadScanline(tiff, row.data(), static_cast<uint32_t>(y), sample) < 0) return false;
    Spread(row.data(), image.scanLine(y) + sample * bytes, width, bytes);
  }
  return true;
}

// Plane `sample` of an image stored in tiles, a tile at a time. A tile claimed larger than the
// whole image is refused, as Qt's decoder refuses it.
bool ReadTilePlane(TIFF* tiff, QImage& image, uint16_t sample, int bytes) {
  uint32_t tileWidth = 0, tileLength = 0;
  TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
  TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
  const tmsize_t tileBytes = TIFFTileSize(tiff);
  if (tileWidth == 0 || tileLength == 0 || tileBytes <= 0 || tileBytes > image.sizeInBytes() ||
      tileBytes / tileLength < tmsize_t{tileWidth} * bytes)
    return false;
  std::vector<uchar> tile(static_cast<size_t>(tileBytes));
  const auto width = static_cast<uint32_t>(image.width()), height = static_cast<uint32_t>(image.height());
  for (uint32_t y = 0; y < height; y += tileLength) {
    for (uint32_t x = 0; x < width; x += tileWidth) {
      if (TIFFReadTile(tiff, tile.data(), x, y, 0, sample) < 0) return false;
      const uint32_t columns = std::min(tileWidth, width - x);
      for (uint32_t row = 0; row < std::min(tileLength, height - y); ++row)
        Spread(tile.data() + size_t{row} * tileWidth * bytes, image.scanLine(static_cast<int>(y + row)) + (size_t{x} * 4 + sample) * bytes,
               columns, bytes);
    }
  }
  return true;
}

}  // namespace

namespace TiffPlanes {

std::optional<QImage> Read(QIODevice& device, int index, QImage::Format format) {
  const Layout layout = LayoutOf(format);
  if (layout.SampleBytes == 0 || index < 0 || !device.seek(0)) return std::nullopt;
  const Tiff tiff(TIFFClientOpen("", "rm", &device, ReadBytes, WriteNothing, Seek, CloseNothing, Size, MapNothing, UnmapNothing));
  if (!tiff || !TIFFSetDirectory(tiff.get(), static_cast<tdir_t>(index))) return std::nullopt;
  uint16_t planes = PLANARCONFIG_CONTIG, samples = 1, bits = 0;
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planes);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  // RGB of fewer samples than Qt's decoder takes, which it would read into a third of its pixels
  // at most, libtiff does not read either.
  const uint16_t taken = layout.Alpha ? 4 : 3;
  if (samples < taken) return QImage();
  if (planes != PLANARCONFIG_SEPARATE) return std::nullopt;
  if (bits != 8 * layout.SampleBytes) return QImage();
  uint32_t width = 0, height = 0;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return QImage();
  QImage image = NewBlankPictureImage(static_cast<int>(width), static_cast<int>(height), format, true);
  if (image.isNull()) return QImage();
  const bool tiled = TIFFIsTiled(tiff.get());
  for (uint16_t sample = 0; sample < taken; ++sample) {
    if (!(tiled ? ReadTilePlane : ReadStripPlane)(tiff.get(), image, sample, layout.SampleBytes)) return QImage();
  }
  if (!layout.Alpha) {
    for (int y = 0; y < image.height(); ++y) {
      uchar* row = image.scanLine(y);
      for (uint32_t x = 0; x < width; ++x) WriteOpaque(row + (size_t{x} * 4 + 3) * layout.SampleBytes, format, layout.SampleBytes);
    }
  }
  return image;
}

}  // namespace TiffPlanes
