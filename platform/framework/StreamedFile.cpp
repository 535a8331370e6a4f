#include "StreamedFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

#include "FileError.h"

namespace StreamedFile {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kPartBytes = int64_t{1} << 20;

// Files are read on whichever thread asks first.
std::atomic<std::chrono::milliseconds::rep> longestWaitMs{kLongestWaitMs};

Contents Failed(int32_t error) { return {nullptr, error}; }

// What goes wrong once the file is open, in reading it or in writing its copy, is the file's read
// error with the system's number: the framework's named codes (not found, access denied) would
// speak of the file the user named, not of the temporary folder.
Contents FailedReading(int systemError) { return Failed(systemError > 0 ? -systemError : FileError::Unknown); }

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

// Waits until the file has bytes or its end to give, at most until the deadline: true when it
// has.
bool WaitForBytes(int fd, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd watched{fd, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return true;  // the read says what is wrong
  }
}

// A new file in the system's temporary folder, without a name; where its file system cannot make
// one, a named one whose name goes at once.
int NewCopy() {
  const QByteArray folder = QFile::encodeName(QDir::tempPath());
  const int unnamed = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return unnamed;
  QByteArray name = folder + "/plumaro-pipe-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);  // made 0600
  if (named >= 0) ::unlink(name.constData());
  return named;
}

// Writes all of `count` bytes; false with errno set when they cannot be (a full disk).
bool WriteAll(int fd, const char* bytes, int64_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd, bytes, static_cast<size_t>(count));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes += written;
    count -= written;
  }
  return true;
}

// Moves up to `most` of the file's bytes to the copy: the number moved, 0 at the file's end, -1
// with errno set (EAGAIN: none yet). A pipe's bytes go from its buffer to the copy's without
// passing through the program; a file that is not a pipe (a device, a socket) is read through a
// part of memory, given once.
class Mover {
public:
  Mover(int from, int to) : from_(from), to_(to) {}

  ssize_t Move(int64_t most) {
    if (!part_) {
      const ssize_t moved = ::splice(from_, nullptr, to_, nullptr, static_cast<size_t>(most), SPLICE_F_MOVE | SPLICE_F_NONBLOCK);
      if (moved >= 0 || errno != EINVAL) return moved;
      part_ = std::make_unique<char[]>(kPartBytes);
    }
    const ssize_t got = ::read(from_, part_.get(), static_cast<size_t>(std::min(most, kPartBytes)));
    return got > 0 && !WriteAll(to_, part_.get(), got) ? -1 : got;
  }

private:
  int from_;
  int to_;
  std::unique_ptr<char[]> part_;  // once splicing is refused
};

// A pipe holds 64 KB by default: its writer and the copy took turns every 64 KB, each turn a few
// system calls and a switch between them. Widened to the largest a process may ask for without
// privileges, it takes turns every megabyte; a file that is not a pipe, or a pipe that cannot be
// widened, is read as it is.
void WidenPipe(int fd) {
  constexpr int kPipeBytes = 1 << 20;
  ::fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
}

}  // namespace

Copy::Copy(int descriptor) : descriptor_(descriptor) {}

Copy::~Copy() { ::close(descriptor_); }

// The process's own link to its open file opens that file anew, as a name would.
std::string Copy::Path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

void SetLongestWaitForTesting(std::chrono::milliseconds wait) { longestWaitMs = wait.count() > 0 ? wait.count() : kLongestWaitMs; }

bool IsStreamed(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

Contents ReadOnce(const std::string& path) {
  // Not blocking: a FIFO's open would wait for a writer, and a read for its bytes. Closed on exec:
  // no child process inherits it.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return Failed(FileError::FromSystemError(errno, false));
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(longestWaitMs.load());
  Descriptor copy(NewCopy());
  if (copy.Get() < 0) return FailedReading(errno);
  WidenPipe(file.Get());
  Mover mover(file.Get(), copy.Get());
  // One byte past the bound tells a file too large. A FIFO without a writer yet reads as its end:
  // the first bytes are waited for. Then they are moved while there are some, and waited for only
  // when there are none: a wait before every move cost a system call for each pipe's worth.
  if (!WaitForBytes(file.Get(), deadline)) return FailedReading(ETIMEDOUT);
  for (int64_t size = 0; size <= kLargestBytes;) {
    const ssize_t moved = mover.Move(std::min(kPartBytes, kLargestBytes + 1 - size));
    if (moved == 0) return {std::make_shared<const Copy>(copy.Release()), FileError::None};
    if (moved < 0 && errno != EAGAIN && errno != EINTR) return FailedReading(errno);
    const bool none = moved < 0 && errno == EAGAIN;
    if (none ? !WaitForBytes(file.Get(), deadline) : Clock::now() >= deadline) return FailedReading(ETIMEDOUT);
    size += std::max<ssize_t>(moved, 0);
  }
  return FailedReading(EFBIG);
}

}  // namespace StreamedFile
