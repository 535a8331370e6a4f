#pragma once
// A file that is not a regular file, in a folder of the test's, as a write must leave it: a named
// pipe nobody reads, a socket, or a device node. The device node is made only by the
// super-user, and is the null device under a name of the test's own, so that no real device is
// ever at stake, even where the code under test would destroy the node.
//
// Code that opens the pipe waits in open() for good, for a writer or a reader; so that a test of
// such a fault ends and fails instead of hanging, such a wait is ended once the test has run for
// kReleaseAfter: a reader then reads an empty file, a writer's bytes are read and counted.
// Code that never opens the pipe is not affected, whenever that comes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

#include <sys/stat.h>

class SpecialFile {
public:
  enum class Kind { Pipe, Socket, Device };
  static constexpr std::chrono::seconds kReleaseAfter{20};

  SpecialFile(Kind kind, std::string path);
  ~SpecialFile();
  SpecialFile(const SpecialFile&) = delete;
  SpecialFile& operator=(const SpecialFile&) = delete;

  // False when it could not be made: a device node without the super-user's rights.
  bool Made() const { return made_; }
  // Whether its path still names this very file.
  bool Intact() const;
  // What a writer sent into the pipe, once it was read.
  std::size_t BytesReceived() const;
  // Whether a reader that opened the pipe was released: code that must never open it did.
  bool ReaderReleased() const { return readerReleased_; }
  static const char* Name(Kind kind);

private:
  void ReleaseWhenWaitedFor();
  void Drain();

  std::string path_;
  bool made_ = false;
  struct stat made_stat_ {};
  int socket_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable ended_;
  std::atomic<bool> ending_{false};
  std::atomic<std::size_t> received_{0};
  std::atomic<bool> readerReleased_{false};
  std::thread releaser_;
};
