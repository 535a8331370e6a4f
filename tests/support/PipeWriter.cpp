#include "PipeWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include <gtest/gtest.h>

PipeWriter::PipeWriter(std::string path, std::string bytes) : path_(std::move(path)) {
  EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
  writer_ = std::thread([this, bytes = std::move(bytes)] { Write(bytes); });
}

PipeWriter::~PipeWriter() {
  stop_ = true;
  writer_.join();
  unlink(path_.c_str());
}

// Opening without waiting fails while there is no reader: it is tried again until one comes or
// the test ends. A reader that leaves early ends the writing (EPIPE) rather than the process.
void PipeWriter::Write(const std::string& bytes) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  int fd = -1;
  while (!stop_ && (fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (fd < 0) return;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  close(fd);
}
