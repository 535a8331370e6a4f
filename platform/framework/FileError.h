#pragma once
// The framework's file error codes, kept by FolderItem.LastErrorCode and carried by the
// IOException of a failed stream operation. A failure outside the six named ones gets its
// own code: the system's error number, negated, so that it never collides with them.

#include <cstdint>

namespace FileError {
constexpr int32_t None = 0;
constexpr int32_t DestinationMissing = 100;
constexpr int32_t NotFound = 101;
constexpr int32_t AccessDenied = 102;
constexpr int32_t OutOfMemory = 103;
constexpr int32_t InUse = 104;
constexpr int32_t InvalidName = 105;
// A failure the system gave no reason for.
constexpr int32_t Unknown = -1;

// The code for a system error number (errno). ENOENT means a missing destination folder
// while creating, a missing file otherwise.
int32_t FromSystemError(int systemError, bool creating);
}  // namespace FileError
