/*
 * Replaces the global operator new and delete with malloc and free, and makes one chosen
 * allocation fail. The countdown and the flag are thread-local, so a failure asked for on one
 * thread neither hits nor shows on another.
 */
#include "AllocationFailures.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long allocationsToFailure = 0;
thread_local bool failed = false;

void* Allocate(std::size_t size) {
  // With 3 set, two calls count down to 1 and the third reaches 0 and throws; at 0 the first test
  // stops the countdown, so later calls succeed.
  if (allocationsToFailure > 0 && --allocationsToFailure == 0) {
    failed = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like a lack of memory.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void FailAllocationOfThisThread(long n) {
  allocationsToFailure = n;
  failed = false;
}

bool AllocationFailed() { return failed; }

// Every form that pairs with these deletes is replaced, so that memory from this new is never
// handed to another allocator's delete.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
