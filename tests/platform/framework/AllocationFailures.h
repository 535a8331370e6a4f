#pragma once
// The test executable's operator new, able to fail one chosen allocation of one thread, as an
// allocation fails when the process runs short of memory.

// The `n`th allocation through operator new that this thread makes from now on (1 for the
// next) raises std::bad_alloc; those after it succeed again. 0 fails none.
void FailAllocationOfThisThread(long n);
// Whether the failure asked for has happened.
bool AllocationFailed();
