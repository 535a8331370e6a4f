/*
 * Probes address space with a throwaway mapping; one atomic allowance can refuse both the probe
 * and the picture count.
 */
#include "MemoryHeadroom.h"

#include <atomic>
#include <limits>

#include <sys/mman.h>

namespace {
constexpr int64_t kUncapped = std::numeric_limits<int64_t>::max();
// What the test cap leaves to pictures.
std::atomic<int64_t> pictureBytesLeft{kUncapped};
}  // namespace

bool AddressSpaceToSpare(int64_t bytes) {
  // mmap rejects a zero length, which would read as no room.
  if (bytes <= 0) return true;
  if (pictureBytesLeft.load() < bytes) return false;
  void* reserved = mmap(nullptr, static_cast<size_t>(bytes), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) return false;
  munmap(reserved, static_cast<size_t>(bytes));
  return true;
}

void CapPictureMemoryForTesting(int64_t bytes) { pictureBytesLeft = bytes; }

bool PictureMemoryGranted(int64_t bytes) {
  // Uncapped, the count must stay untouched: one subtraction would make it look capped.
  if (pictureBytesLeft.load(std::memory_order_relaxed) == kUncapped) return true;
  // fetch_sub yields the count before subtracting: with 100 left, 60 passes, then another 60 meets
  // 40 and is refused.
  return pictureBytesLeft.fetch_sub(bytes) >= bytes;
}
