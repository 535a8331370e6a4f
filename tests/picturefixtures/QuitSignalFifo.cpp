#include "QuitSignalFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include <gtest/gtest.h>

namespace PictureFixtures {

QuitSignalFifo::QuitSignalFifo(std::string path) : path_(std::move(path)) {
  EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
  // Opened for writing too, so that a helper writing to it never waits for a reader, and never
  // blocks on it.
  descriptor_ = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  EXPECT_GE(descriptor_, 0);
}

QuitSignalFifo::~QuitSignalFifo() {
  if (descriptor_ >= 0) close(descriptor_);
  unlink(path_.c_str());
}

void QuitSignalFifo::Send() {
  const char byte = 1;
  EXPECT_EQ(write(descriptor_, &byte, 1), 1);
}

bool QuitSignalFifo::Take() {
  bool taken = false;
  char bytes[64];
  while (read(descriptor_, bytes, sizeof bytes) > 0) taken = true;
  return taken;
}

}  // namespace PictureFixtures
