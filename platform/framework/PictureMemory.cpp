#include "PictureMemory.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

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
}  // namespace

void KeepPictureMemoryForReuse() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  mallopt(M_TRIM_THRESHOLD, kKeptFree);
#endif
}
