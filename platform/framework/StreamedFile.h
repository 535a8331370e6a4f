#pragma once
// A file that is not a regular file: a pipe (FIFO), a device, a socket. Opened the usual way it
// may wait for a writer that never comes, give its bytes to one reader only or never end. It is
// opened without waiting and read once into memory, within a bounded wait and size, for every
// reader to read those bytes.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace StreamedFile {

// Bytes held at most: as much as a picture may keep of its bytes.
inline constexpr int64_t kLargestBytes = int64_t{256} << 20;
// The longest the reading waits, for a writer and all its bytes together.
inline constexpr int kLongestWaitMs = 5000;

// Makes the readings that start from now on wait at most `wait` (kLongestWaitMs when zero): for
// tests whose writer gives more bytes than a slow, busy machine copies within a user's wait.
void SetLongestWaitForTesting(std::chrono::milliseconds wait);

// Whether the path names such a file (links followed); false for a regular file, a folder or
// nothing at all.
bool IsStreamed(const std::string& path);

struct Contents {
  std::shared_ptr<const std::string> bytes;  // nil when they could not be read
  int32_t error = 0;                         // then the framework's code (FileError.h)
};

// The file's bytes up to their end. Nil with the error when the file cannot be opened, when
// its end does not come within the longest wait (a FIFO without a writer, a terminal) or past
// kLargestBytes (a device without end, such as /dev/zero).
Contents ReadOnce(const std::string& path);

}  // namespace StreamedFile
