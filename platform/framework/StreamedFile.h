#pragma once
// A file that is not a regular file: a pipe (FIFO), a device, a socket. Opened the usual way it
// may wait for a writer that never comes, give its bytes to one reader only or never end. It is
// opened without waiting and read once, within a bounded wait and size, into a copy that every
// reader reads as it reads a regular file.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace StreamedFile {

// Bytes copied at most: as much as a picture may keep of its bytes.
inline constexpr int64_t kLargestBytes = int64_t{256} << 20;
// The longest the reading waits, for a writer and all its bytes together.
inline constexpr int kLongestWaitMs = 5000;

// Makes the readings that start from now on wait at most `wait` (kLongestWaitMs when zero): for
// tests whose writer gives more bytes than a slow, busy machine copies within a user's wait.
void SetLongestWaitForTesting(std::chrono::milliseconds wait);

// Whether the path names such a file (links followed); false for a regular file, a folder or
// nothing at all.
bool IsStreamed(const std::string& path);

// The bytes read, in a regular file of the program's own in the system's temporary folder (made
// readable by its owner only, never inherited by a child process). The file has no name in any
// folder: it and its room on the disk go with the last of this object and of the files opened at
// its path, and nothing of it is left behind by a program that is killed. The bytes are read from
// it as a file where it lies is read, a window at a time, so that a picture through a pipe costs
// the memory of its pixels only, never that of its bytes beside them.
class Copy {
public:
  // Takes over the open file.
  explicit Copy(int descriptor);
  ~Copy();
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  // A path that opens the copy anew, at its first byte with a position of its own, while this
  // object lives; a file opened at it reads the copy however long it stays open.
  std::string Path() const;

private:
  int descriptor_;
};

struct Contents {
  std::shared_ptr<const Copy> copy;  // nil when the bytes could not be read
  int32_t error = 0;                 // then the framework's code (FileError.h)
};

// The file's bytes up to their end. Nil with the error when the file cannot be opened, when its
// end does not come within the longest wait (a FIFO without a writer, a terminal) or past
// kLargestBytes (a device without end, such as /dev/zero), or when the copy cannot be made or
// written whole (a full disk): a read error, with the system's error number.
Contents ReadOnce(const std::string& path);

}  // namespace StreamedFile
