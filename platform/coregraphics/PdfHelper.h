#pragma once
// The process that opens one PDF and draws its pages for the program (PdfHelperProtocol.h), so
// that a file on which the PDF library loops, crashes or swallows memory costs the program only
// that process. Every exchange has a deadline, and opening the file, with whatever is asked
// until the caller has finished opening it, has one in all: a helper that runs past it, dies or
// answers nonsense is killed and reaped at once, and the helper then answers nothing more. The
// program waits for it on the calling thread no longer than the deadline, nor past a request to
// quit, which stops the helper too and is told apart (Interrupted).

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// How many times a user's the deadlines are when none is given: once in the program built for
// use. Builds made with the tests take the tests' PLUMARO_TEST_SLOWNESS from the environment, so
// that a helper a test starts on a slow, busy machine has the time a quiet one gives a user.
int PdfHelperDeadlineStretch();

struct PdfHelperLimits {
  // The helper program; empty for plumaro-pdfhelper beside this library.
  std::string program;
  // For opening the file, the answers asked for until it is opened included, and for each
  // answer after that (a page's box, a page drawn).
  std::chrono::milliseconds openDeadline{5000 * PdfHelperDeadlineStretch()};
  std::chrono::milliseconds answerDeadline{10000 * PdfHelperDeadlineStretch()};
  // The address space the helper may take, its libraries included: room for the largest page
  // drawn (100 million pixels of 4 bytes) and the PDF library's own work.
  std::uint64_t memoryCap = std::uint64_t{2} << 30;
};

// The limits the helpers started from now on have (tests shorten the deadlines and change the
// program).
void SetPdfHelperLimits(const PdfHelperLimits& limits);
const PdfHelperLimits& PdfHelperLimitsInForce();

// A descriptor that becomes readable when the program is asked to quit (a quit signal): every
// wait for a helper then ends at once, as past its deadline, so that nothing holds up the quit.
// -1 for none.
void SetPdfHelperQuitSignal(int descriptor);
// A request to quit is waiting to be taken: the descriptor is readable now.
bool PdfHelperQuitRequested();

class PdfHelper {
public:
  using Clock = std::chrono::steady_clock;

  // Starts the helper on the file; nothing when the program cannot be started.
  static std::unique_ptr<PdfHelper> Start(const std::string& pdfPath, const PdfHelperLimits& limits);
  ~PdfHelper();
  PdfHelper(const PdfHelper&) = delete;
  PdfHelper& operator=(const PdfHelper&) = delete;

  // The helper's first line, within the opening deadline.
  std::optional<std::string> Greeting();
  // Sends a request and reads its answer line within the answer deadline, and until the file
  // is opened within the opening deadline too. An answer that carries another number of files
  // than its kind does (one for pixels, none for the others) is nonsense.
  std::optional<std::string> Ask(const std::string& request);
  // The file is opened: the opening deadline no longer holds.
  void FinishOpening() { opening_ = false; }
  // The file handed over with the last answer, now the caller's to close; -1 for none.
  int TakeFile();
  // Kills and reaps the helper: every later exchange fails. It is stopped for good after any
  // failed one.
  void Stop();
  bool Running() const { return pid_ > 0; }
  // A request to quit ended a wait for the helper, which was stopped for it.
  bool Interrupted() const { return interrupted_; }
  const PdfHelperLimits& Limits() const { return limits_; }

private:
  PdfHelper(pid_t pid, int socket, const PdfHelperLimits& limits)
      : pid_(pid), socket_(socket), limits_(limits), openingEnds_(Clock::now() + limits.openDeadline) {}
  std::optional<std::string> ReadLine(Clock::time_point deadline);
  // Reads what has come, keeping a file handed over with it; what recv gives, or -1 when more
  // than one file came with the answer.
  ssize_t Receive(char* into, std::size_t size);
  // Keeps the answer's file; false, the file closed, when the answer already carries one.
  bool KeepFile(int file);
  void DropFile();
  // Waits until the socket can be read: false past the deadline or once the program is asked to
  // quit.
  bool WaitReadable(Clock::time_point deadline);

  pid_t pid_;
  int socket_;
  PdfHelperLimits limits_;
  Clock::time_point openingEnds_;
  bool opening_ = true;
  bool interrupted_ = false;
  std::string buffered_;
  int file_ = -1;
};
