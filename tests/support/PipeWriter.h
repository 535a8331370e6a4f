#pragma once
// A named pipe (FIFO) at a path of the test's, and a thread that writes bytes to it once a
// reader has opened it, then closes it, as `cat picture > pipe` would.

#include <atomic>
#include <string>
#include <thread>

class PipeWriter {
public:
  // Makes the pipe; the writing starts when a reader comes.
  PipeWriter(std::string path, std::string bytes);
  // Stops waiting for a reader that never came, and removes the pipe.
  ~PipeWriter();
  PipeWriter(const PipeWriter&) = delete;
  PipeWriter& operator=(const PipeWriter&) = delete;

private:
  void Write(const std::string& bytes);

  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread writer_;
};
