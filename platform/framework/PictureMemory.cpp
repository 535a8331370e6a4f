#include "PictureMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ with the GNU C library
#include <optional>
#include <utility>

#include <sys/mman.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Blocks of a megapixel picture and more (canvases' backing images, photos) keep mappings of
// their own: they are few and long-lived, the system gets them back as soon as they are freed,
// and a canvas drawn into on the heap measured slower than in its own mapping.
constexpr int kOwnMappingFrom = 4 * 1024 * 1024;
// Free memory kept at the top of the heap for the next pictures instead of being returned.
constexpr int kKeptFree = 64 * 1024 * 1024;
constexpr std::size_t kLargePage = std::size_t{2} << 20;

// The first boundary of a large page at or after `at`.
std::uintptr_t LargePageUp(std::uintptr_t at) { return (at + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1); }

struct Mapping {
  void* start;
  std::size_t length;
};

void Unmap(void* mapping) {
  const auto* m = static_cast<Mapping*>(mapping);
  munmap(m->start, m->length);
  delete m;
}

// A mapping of at least `length` bytes that begins on a large page, so that all of it can be
// given in large pages; nil when none can be had.
Mapping MapOnLargePage(std::size_t length) {
  const std::size_t mapped = LargePageUp(length);
  void* wide = mmap(nullptr, mapped + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (wide == MAP_FAILED) return {nullptr, 0};
  const auto at = reinterpret_cast<std::uintptr_t>(wide);
  const std::uintptr_t start = LargePageUp(at);
  if (start > at) munmap(wide, start - at);
  if (const std::uintptr_t end = start + mapped, wideEnd = at + mapped + kLargePage; wideEnd > end)
    munmap(reinterpret_cast<void*>(end), wideEnd - end);
  madvise(reinterpret_cast<void*>(start), mapped, MADV_HUGEPAGE);
  return {reinterpret_cast<void*>(start), mapped};
}

// A picture in a mapping of its own where it is large enough for one (null when none can be had);
// nothing for a smaller one.
std::optional<QImage> MappedPictureImage(int width, int height, QImage::Format format) {
  const qsizetype bytesPerLine = ((qsizetype{width} * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32) * 4;
  const auto length = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(std::max(height, 0));
  if (width <= 0 || height <= 0 || length < std::size_t{kOwnMappingFrom}) return std::nullopt;
  const Mapping mapping = MapOnLargePage(length);
  if (!mapping.start) return QImage();
  return QImage(static_cast<uchar*>(mapping.start), width, height, bytesPerLine, format, Unmap, new Mapping(mapping));
}
}  // namespace

void KeepPictureMemoryForReuse() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  mallopt(M_TRIM_THRESHOLD, kKeptFree);
#endif
}

QImage NewPictureImage(int width, int height, QImage::Format format) {
  if (std::optional<QImage> mapped = MappedPictureImage(width, height, format)) return std::move(*mapped);
  return QImage(width, height, format);
}

QImage NewBlankPictureImage(int width, int height, QImage::Format format, bool convertedInPlace) {
  if (!convertedInPlace)
    if (std::optional<QImage> mapped = MappedPictureImage(width, height, format)) return std::move(*mapped);
  QImage image(width, height, format);
  if (image.isNull()) return image;
  AskForLargePages(image.bits(), static_cast<std::size_t>(image.sizeInBytes()));
  std::fill_n(image.bits(), image.sizeInBytes(), uchar{0});
  return image;
}

void AskForLargePages(void* start, std::size_t length) {
  const auto at = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t from = LargePageUp(at);
  const std::uintptr_t to = (at + length) & ~(std::uintptr_t{kLargePage} - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
