#include "StreamedFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>

#include "FileError.h"
#include "MappedRoom.h"

namespace StreamedFile {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kPartBytes = std::size_t{1} << 20;

// Files are read on whichever thread asks first.
std::atomic<std::chrono::milliseconds::rep> longestWaitMs{kLongestWaitMs};

Contents Failed(int32_t error) { return {nullptr, error}; }

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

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

}  // namespace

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
  // Room for one byte past the bound: what is kept is a string of the bytes' own size, into which
  // they are moved from the room, held once all the while.
  MappedRoom room(std::size_t(kLargestBytes) + 1);
  std::size_t size = 0;
  for (;;) {
    if (!WaitForBytes(file.Get(), deadline)) return Failed(FileError::FromSystemError(ETIMEDOUT, false));
    const ssize_t got = ::read(file.Get(), room.Data() + size, std::min(kPartBytes, room.Bytes() - size));
    if (got == 0) return {std::make_shared<const std::string>(room.TakeFirst(size)), FileError::None};
    if (got < 0 && errno != EAGAIN && errno != EINTR) return Failed(FileError::FromSystemError(errno, false));
    size += static_cast<std::size_t>(std::max<ssize_t>(got, 0));
    if (size == room.Bytes()) return Failed(FileError::FromSystemError(EFBIG, false));
  }
}

}  // namespace StreamedFile
