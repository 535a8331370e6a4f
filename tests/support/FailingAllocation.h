#pragma once
// Makes one allocation through operator new on this thread fail with std::bad_alloc, the one
// after `allowed` more have succeeded, as running short of memory makes an allocation fail,
// while the object lives; a negative `allowed` makes none fail and only counts them. Other
// threads allocate as usual.

#include <cstdint>

class FailingAllocation {
public:
  explicit FailingAllocation(int64_t allowed);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the allocation made to fail was reached.
  bool Failed() const;
  // The allocations made on this thread since it was made, the failed one included.
  int64_t Counted() const;
};
