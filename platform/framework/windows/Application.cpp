#include "Application.h"

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QStringList>

#include "FolderItem.h"
#include "RuntimeDispatch.h"
#include "RuntimeException.h"

namespace {
Application* registered = nullptr;

void ReportUnhandled(const RuntimeException& e) {
  if (registered && registered->Event_UnhandledException(e)) return;
  std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
}

// The desktop's request to end the program (SIGTERM at logout, SIGINT from a terminal, SIGHUP
// when the terminal goes) becomes the quit request on the event loop: a signal handler may only
// write to a pipe. Until the loop reads it, the pipe can be read (QuitSignalDescriptor).
int quitSignalPipe[2] = {-1, -1};

void WriteQuitSignal(int) {
  // errno is the interrupted code's. A full pipe already holds a quit request.
  const int interruptedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(quitSignalPipe[1], &byte, 1);
  errno = interruptedErrno;
}

// The quit request as the Quit item makes it, which may ask to save the document; one that
// fails, short of memory for one, still ends the program, without a message that would keep it
// waiting for someone.
void QuitOnSignal(Application& app) {
  try {
    app.RequestQuit();
  } catch (...) {
    app.Quit(1);
  }
}

// Empties the pipe: signals sent together, such as a flood of them, make one quit request.
void TakeQuitSignals() {
  char bytes[512];
  while (::read(quitSignalPipe[0], bytes, sizeof bytes) > 0) {
  }
}

std::vector<std::string> documentsAtStart;

std::shared_ptr<FolderItem> DocumentItem(const std::string& path) {
  return GetFolderItem(QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(path))).toStdString());
}
}  // namespace

void ListenForQuitSignals() {
  QCoreApplication& owner = Deref(QCoreApplication::instance());
  // Non-blocking, so that the handler never waits on a full pipe; closed on exec, so that no
  // process the program starts can make or swallow a quit request.
  if (::pipe2(quitSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(quitSignalPipe[0], QSocketNotifier::Read, &owner);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    TakeQuitSignals();
    if (Application* app = getAppObject()) QuitOnSignal(*app);
  });
  std::signal(SIGTERM, WriteQuitSignal);
  std::signal(SIGINT, WriteQuitSignal);
  // Started with SIGHUP ignored (nohup), the program was asked to outlive its terminal.
  struct sigaction hangUp {};
  if (::sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler != SIG_IGN) std::signal(SIGHUP, WriteQuitSignal);
}

int QuitSignalDescriptor() { return quitSignalPipe[0]; }

void Application::RequestQuit() {
  // A request made while the save question is open joins the request it answers: a second
  // question would nest its modal loop in the first's, and a flood of them would exhaust the
  // stack before anyone could answer.
  if (answeringQuit_) return;
  bool keepRunning = false;
  {
    const QScopedValueRollback answering(answeringQuit_, true);
    keepRunning = Event_CancelClose();
  }
  if (!keepRunning) Quit(0);
}

void Application::Quit(int32_t exitCode) {
  quitting_ = true;
  exitCode_ = exitCode;
  QCoreApplication::exit(exitCode);
}

void RuntimeRegisterAppObject(Application* app) {
  registered = app;
  SetUnhandledExceptionHandler(app ? UnhandledExceptionHandler(ReportUnhandled) : nullptr);
}

Application* getAppObject() { return registered; }

void SetApplicationName(const std::string& name) { QCoreApplication::setApplicationName(QString::fromStdString(name)); }

int32_t RuntimeRun(const std::vector<std::string>& documents) {
  Application& app = Deref(registered);
  if (!app.Quitting()) RunGuarded([&] { app.Event_Open(); });
  for (const std::string& document : documents) {
    if (app.Quitting()) break;
    RunGuarded([&] { app.Event_OpenDocument(DocumentItem(document)); });
  }
  // A quit asked before the loop runs would be lost by Qt: it only ends running loops.
  if (!app.Quitting()) QCoreApplication::exec();
  return app.ExitCode();
}

int32_t RunFrameworkProgram(int argc, char** argv, const std::function<void()>& startup,
                            const std::function<void()>& shutdown) {
  QApplication qtApp(argc, argv);
  // Windows are hidden, never closed: the program ends through its quit request only.
  QApplication::setQuitOnLastWindowClosed(false);
  ListenForQuitSignals();
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  std::vector<std::string> documents;
  for (const QString& argument : arguments) documents.push_back(argument.toStdString());
  return RunProgram(startup, documents, shutdown);
}

int32_t RunProgram(const std::function<void()>& startup, const std::vector<std::string>& documents,
                   const std::function<void()>& shutdown) {
  documentsAtStart = documents;
  int32_t exitCode = 1;
  if (RunGuarded(startup) && getAppObject()) exitCode = RuntimeRun(documents);
  if (shutdown) RunGuarded(shutdown);
  return exitCode;
}

std::vector<std::shared_ptr<FolderItem>> DocumentsAtStart() {
  std::vector<std::shared_ptr<FolderItem>> items;
  for (const std::string& document : documentsAtStart) items.push_back(DocumentItem(document));
  return items;
}
