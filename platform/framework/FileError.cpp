/*
 * Translates errno values through one switch, in which creating changes only the reading of
 * ENOENT.
 */
#include "FileError.h"

#include <cerrno>

namespace FileError {
int32_t FromSystemError(int systemError, bool creating) {
  switch (systemError) {
    case 0: return Unknown;
    case ENOENT: return creating ? DestinationMissing : NotFound;
    case ENOTDIR: return DestinationMissing;
    case EACCES:
    case EPERM:
    case EROFS: return AccessDenied;
    case ENOMEM: return OutOfMemory;
    case EBUSY:
    case ETXTBSY: return InUse;
    case EEXIST:
    case ENAMETOOLONG:
    case EINVAL: return InvalidName;
    // EPERM is 1 and would negate to Unknown's -1, but it is caught above.
    default: return -systemError;
  }
}
}  // namespace FileError
