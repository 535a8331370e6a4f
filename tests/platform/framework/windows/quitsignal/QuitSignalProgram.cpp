// A program on the framework that the quit signal's tests start and signal: once it waits in
// the way its first argument names, it says "waiting" on its output.
//   message-box    a modal message box is up
//   failing-quit   a modal message box is up, and the quit request fails as it does short of
//                  memory; a failure is reported in another message box, as the program does
//   pdf-helper     the main thread waits for a PDF helper (the second argument) that never
//                  answers, within deadlines far beyond any test's patience

#include <QTimer>

#include <chrono>
#include <cstdio>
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

void SayWaiting() {
  std::puts("waiting");
  std::fflush(stdout);
}

class WaitingApp : public Application {
public:
  WaitingApp(std::string way, std::string helper) : way_(std::move(way)), helper_(std::move(helper)) {}

  void Event_Open() override {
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
