#pragma once
// A quit signal that a scripted PDF helper sends at the step of its script that the test chooses:
// a named pipe whose descriptor the PDF helpers are given to wait on (SetPdfHelperQuitSignal),
// and which the helper writes to by its path, as the program's signal handler writes to its own.

#include <string>

namespace PictureFixtures {

class QuitSignalFifo {
public:
  // Makes the pipe at `path`, in a folder of the test's.
  explicit QuitSignalFifo(std::string path);
  ~QuitSignalFifo();
  QuitSignalFifo(const QuitSignalFifo&) = delete;
  QuitSignalFifo& operator=(const QuitSignalFifo&) = delete;

  // Readable while a signal is waiting to be taken.
  int Descriptor() const { return descriptor_; }
  // The shell command by which a helper sends the signal.
  std::string SendCommand() const { return "echo > '" + path_ + "'"; }
  // Sends it from the test itself.
  void Send();
  // Takes what was sent, as the program's event loop does: true when a signal was.
  bool Take();

private:
  std::string path_;
  int descriptor_ = -1;
};

}  // namespace PictureFixtures
