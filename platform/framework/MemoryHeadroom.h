#pragma once
// Room left in the process's address space. The font, text and paint engines beneath the
// program do not survive an allocation that fails midway (they crash or hang instead of
// failing), so work that would lean on them asks first whether a margin is left, and ends
// with the not-enough-memory error, or forgoes a helper thread, when it is not.

#include <cstdint>

// Whether `bytes` more of address space could be had now: tried by reserving them, without
// touching memory, and giving them back at once.
bool AddressSpaceToSpare(int64_t bytes);

// For tests of running short of memory where the address space cannot be capped (under
// AddressSanitizer, which needs terabytes of it): from now on the pixels of pictures made
// beyond `bytes` in all are refused as memory that could not be had, and AddressSpaceToSpare
// answers as if what is left of the `bytes` were all there is. Never called by the program.
void CapPictureMemoryForTesting(int64_t bytes);

// For the platform's pictures: counts pixels about to be made; false when the test cap
// refuses them.
bool PictureMemoryGranted(int64_t bytes);
