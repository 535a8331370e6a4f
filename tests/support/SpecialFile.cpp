#include "SpecialFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <gtest/gtest.h>

namespace {
int BoundSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}
}  // namespace

SpecialFile::SpecialFile(Kind kind, std::string path) : path_(std::move(path)) {
  switch (kind) {
    case Kind::Pipe: made_ = mkfifo(path_.c_str(), 0600) == 0; break;
    case Kind::Socket: made_ = (socket_ = BoundSocket(path_)) >= 0; break;
    case Kind::Device: made_ = geteuid() == 0 && mknod(path_.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; break;
  }
  if (kind != Kind::Device) { EXPECT_TRUE(made_) << Name(kind) << " " << path_; }
  if (made_) lstat(path_.c_str(), &made_stat_);
  if (made_ && kind == Kind::Pipe) releaser_ = std::thread([this] { ReleaseWhenWaitedFor(); });
}

SpecialFile::~SpecialFile() {
  ending_ = true;
  { const std::lock_guard lock(mutex_); }
  ended_.notify_all();
  if (releaser_.joinable()) releaser_.join();
  if (socket_ >= 0) close(socket_);
  // Only the test's own: what took its place is the test's too.
  unlink(path_.c_str());
}

bool SpecialFile::Intact() const {
  struct stat now {};
  return made_ && lstat(path_.c_str(), &now) == 0 && now.st_ino == made_stat_.st_ino && now.st_dev == made_stat_.st_dev &&
         (now.st_mode & S_IFMT) == (made_stat_.st_mode & S_IFMT);
}

std::size_t SpecialFile::BytesReceived() const { return received_; }

const char* SpecialFile::Name(Kind kind) {
  switch (kind) {
    case Kind::Pipe: return "a named pipe";
    case Kind::Socket: return "a socket";
    case Kind::Device: return "a device node";
  }
  return "";
}

// A reader waiting in open() for a writer is given one that writes nothing: it reads an empty
// file. A writer waiting in open() for a reader is given one that reads, and counts, whatever it
// sends, until it closes the pipe.
void SpecialFile::ReleaseWhenWaitedFor() {
  std::unique_lock lock(mutex_);
  if (ended_.wait_for(lock, kReleaseAfter, [this] { return ending_.load(); })) return;
  while (!ending_) {
    const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) {
      readerReleased_ = true;
      close(writer);
    }
    Drain();
    ended_.wait_for(lock, std::chrono::milliseconds(100), [this] { return ending_.load(); });
  }
}

// Reads what a writer that has the pipe open sends, until it closes it or the test ends.
void SpecialFile::Drain() {
  const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  char bytes[65536];
  while (!ending_) {
    const ssize_t got = read(fd, bytes, sizeof bytes);
    if (got == 0 || (got < 0 && errno != EAGAIN)) break;
    if (got > 0) received_ += static_cast<std::size_t>(got);
    else {
      pollfd readable{fd, POLLIN, 0};
      poll(&readable, 1, 100);
    }
  }
  close(fd);
}
