#include "StreamedFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "FileError.h"

namespace StreamedFile {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kPartBytes = std::size_t{1} << 20;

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

// Reads what the file has now onto the end of bytes, whose room is reserved already: the count
// read, 0 at its end, -1 with errno.
ssize_t ReadPart(int fd, std::string& bytes) {
  const std::size_t had = bytes.size();
  bytes.resize(had + kPartBytes);
  const ssize_t got = ::read(fd, bytes.data() + had, kPartBytes);
  bytes.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  return got;
}

}  // namespace

bool IsStreamed(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

Contents ReadOnce(const std::string& path) {
  // Not blocking: a FIFO's open would wait for a writer, and a read for its bytes. Not left to a
  // child process either.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return Failed(FileError::FromSystemError(errno, false));
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kLongestWaitMs);
  // The whole room at once, so that the bytes are never copied while they come: the system gives
  // its pages only as they are written. What is kept is a copy of the bytes' own size.
  std::string bytes;
  bytes.reserve(std::size_t(kLargestBytes) + kPartBytes);
  for (;;) {
    if (!WaitForBytes(file.Get(), deadline)) return Failed(FileError::FromSystemError(ETIMEDOUT, false));
    const ssize_t got = ReadPart(file.Get(), bytes);
    if (got == 0) return {std::make_shared<const std::string>(bytes), FileError::None};
    if (got < 0 && errno != EAGAIN && errno != EINTR) return Failed(FileError::FromSystemError(errno, false));
    if (bytes.size() > std::size_t(kLargestBytes)) return Failed(FileError::FromSystemError(EFBIG, false));
  }
}

}  // namespace StreamedFile
