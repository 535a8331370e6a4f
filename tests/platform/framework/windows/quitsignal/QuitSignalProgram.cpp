// A program on the framework that the quit signal's tests start and signal: once it waits in
// the way its first argument names, it says "waiting" on its output.
//   message-box    a modal message box is up
//   failing-quit   a modal message box is up, and the quit request fails as it does short of
//                  memory; a failure is reported in another message box, as the program does
//   pdf-helper     the main thread waits for a PDF helper (the second argument) that never
//                  answers, within deadlines far beyond any test's patience
//   quit-pipe      instead of "waiting", says how many descriptors it holds on the quit signal's
//                  pipe and how many of them are closed on exec and non-blocking ("ends 2
//                  close-on-exec 2 non-blocking 2"), then sends itself more quit signals than the
//                  pipe holds and says whether errno stayed as it was ("errno kept"); the program
//                  then ends on them

#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "Application.h"
#include "CGPDFDocument.h"
#include "PdfHelper.h"
#include "QtServices.h"
#include "RuntimeException.h"
#include "SystemFunctions.h"
#include "SystemServices.h"

namespace {

void Say(const std::string& line) {
  std::puts(line.c_str());
  std::fflush(stdout);
}

void SayWaiting() { Say("waiting"); }

// What the descriptor refers to, as /proc names it ("pipe:[1234]").
std::filesystem::path TargetOf(const std::filesystem::path& descriptor) {
  std::error_code error;
  return std::filesystem::read_symlink(descriptor, error);
}

void SayHowTheQuitPipeIsMade() {
  const std::filesystem::path pipe = TargetOf("/proc/self/fd/" + std::to_string(QuitSignalDescriptor()));
  int ends = 0, closedOnExec = 0, nonBlocking = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    if (pipe.empty() || TargetOf(entry.path()) != pipe) continue;
    const int descriptor = std::stoi(entry.path().filename());
    ++ends;
    closedOnExec += (fcntl(descriptor, F_GETFD) & FD_CLOEXEC) != 0;
    nonBlocking += (fcntl(descriptor, F_GETFL) & O_NONBLOCK) != 0;
  }
  Say("ends " + std::to_string(ends) + " close-on-exec " + std::to_string(closedOnExec) + " non-blocking " +
      std::to_string(nonBlocking));
}

// A pipe holds 64 KiB unless it was made larger.
void FloodWithQuitSignals() {
  constexpr int kMoreThanThePipeHolds = 1 << 17;
  errno = EDOM;
  bool kept = true;
  for (int i = 0; i < kMoreThanThePipeHolds; ++i) {
    std::raise(SIGTERM);
    kept = kept && errno == EDOM;
  }
  Say(kept ? "errno kept" : "errno changed");
}

class WaitingApp : public Application {
public:
  WaitingApp(std::string way, std::string helper) : way_(std::move(way)), helper_(std::move(helper)) {}

  void Event_Open() override {
    if (way_ == "quit-pipe") {
      SayHowTheQuitPipeIsMade();
      FloodWithQuitSignals();
      return;
    }
    if (way_ == "pdf-helper") {
      using namespace std::chrono_literals;
      SetPdfHelperLimits({helper_, 3600s, 3600s});
      SayWaiting();
      if (const CGPDFDocumentRef document = CGPDFDocumentOpen("never-read.pdf").document) CGPDFDocumentRelease(document);
      return;
    }
    QTimer::singleShot(0, SayWaiting);
    MsgBox("Waiting for the quit signal");
  }
  bool Event_CancelClose() override {
    if (way_ == "failing-quit") throw std::bad_alloc();
    return false;
  }
  bool Event_UnhandledException(const RuntimeException& e) override {
    MsgBox(e.Message());
    return true;
  }

private:
  std::string way_;
  std::string helper_;
};

std::unique_ptr<WaitingApp> app;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string way = argv[1];
  const std::string helper = argc > 2 ? argv[2] : "";
  SystemServices::Install(std::make_unique<QtServices>());
  // Only the way is the program's: the framework would take the other arguments for documents.
  int frameworkArgc = 1;
  return RunFrameworkProgram(
      frameworkArgc, argv,
      [&] {
        // As the program's start-up does.
        SetPdfHelperQuitSignal(QuitSignalDescriptor());
        app = std::make_unique<WaitingApp>(way, helper);
        RuntimeRegisterAppObject(app.get());
      },
      [] {
        RuntimeRegisterAppObject(nullptr);
        app.reset();
      });
}
