/*
 * Replaces the program's operator new and delete, so that allocations pass through one count per
 * thread, which can make a chosen one fail. The object itself holds nothing: its constructor sets
 * the thread's counters, Allowed updates them at each allocation, and Failed and Counted read them
 * back. They must therefore be asked on the thread that made the object, and a second object there
 * starts the count afresh.
 */
#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {
// Allocations left before the one that fails; negative when none is to fail.
thread_local int64_t allowedBeforeFailure = -1;
thread_local bool failureReached = false;
thread_local int64_t counted = 0;

// Counts an allocation; false for the one that fails.
bool Allowed() {
  ++counted;
  // With 2 allowed, two calls bring the count to 1 and then 0, and the third fails. Going back to
  // -1 makes the failure happen once, so that what handles it can allocate again.
  if (allowedBeforeFailure == 0) {
    allowedBeforeFailure = -1;
    failureReached = true;
    return false;
  }
  if (allowedBeforeFailure > 0) --allowedBeforeFailure;
  return true;
}

// malloc(0) may return null, which OrThrow would take for a failure.
void* Allocate(std::size_t size) { return Allowed() ? std::malloc(size == 0 ? 1 : size) : nullptr; }

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a multiple of the alignment: 20 bytes aligned to 16 become 32.
  return Allowed() ? std::aligned_alloc(align, (size + align - 1) / align * align) : nullptr;
}

template <class F>
void* OrThrow(F allocate) {
  void* block = allocate();
  if (!block) throw std::bad_alloc();
  return block;
}
}  // namespace

FailingAllocation::FailingAllocation(int64_t allowed) {
  allowedBeforeFailure = allowed;
  failureReached = false;
  counted = 0;
}

FailingAllocation::~FailingAllocation() { allowedBeforeFailure = -1; }

bool FailingAllocation::Failed() const { return failureReached; }

int64_t FailingAllocation::Counted() const { return counted; }

// The whole program's operators, so that every allocation of the code under test counts.
void* operator new(std::size_t size) { return OrThrow([size] { return Allocate(size); }); }
void* operator new[](std::size_t size) { return OrThrow([size] { return Allocate(size); }); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return OrThrow([=] { return AllocateAligned(size, a); }); }
void* operator new[](std::size_t size, std::align_val_t a) { return OrThrow([=] { return AllocateAligned(size, a); }); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return AllocateAligned(size, a); }
// free takes blocks of malloc and aligned_alloc alike, so the forms of delete need neither size
// nor alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
