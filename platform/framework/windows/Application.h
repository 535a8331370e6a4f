#pragma once
// The application object's base and the event loop around it. The program registers one
// object; the framework raises its events: Open once when the loop starts, OpenDocument for
// each file named on the command line after that, CancelClose for a quit request, and
// UnhandledException for a RuntimeException that escaped a handler.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FolderItem;
class MenuBar;
class RuntimeException;

class Application {
public:
  Application() = default;
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  std::shared_ptr<::MenuBar> MenuBar() const { return menuBar_; }
  void SetMenuBar(std::shared_ptr<::MenuBar> bar) { menuBar_ = std::move(bar); }

  virtual void Event_Open() {}
  // True keeps the program running.
  virtual bool Event_CancelClose() { return false; }
  // True when the exception was dealt with.
  virtual bool Event_UnhandledException(const RuntimeException&) { return false; }
  virtual void Event_OpenDocument(const std::shared_ptr<FolderItem>&) {}

  // The quit request of the Quit item and of the desktop: quits with code 0 unless
  // Event_CancelClose keeps the program running. A request made while Event_CancelClose answers
  // another is part of that one and raises nothing; once it is answered, a request asks again.
  void RequestQuit();
  // Ends the event loop, the nested loops of modal windows included; the loop's result is
  // exitCode.
  void Quit(int32_t exitCode = 0);
  bool Quitting() const { return quitting_; }
  int32_t ExitCode() const { return exitCode_; }

private:
  std::shared_ptr<::MenuBar> menuBar_;
  bool quitting_ = false;
  bool answeringQuit_ = false;
  int32_t exitCode_ = 0;
};

// Makes app the application object (nil unregisters it) and sends the exceptions that escape
// handlers to its Event_UnhandledException.
void RuntimeRegisterAppObject(Application* app);
// The registered application object, or nil.
Application* getAppObject();

// The program's name as the desktop shows it: the title of a window that has none (a message
// box) and the class of its windows. Set it before the first window is shown.
void SetApplicationName(const std::string& name);

// Raises Open, then OpenDocument for each of the documents (absolute or relative paths),
// then runs the event loop until Quit. Returns the exit code. A Qt application must exist.
// A quit asked before (by a start-up that could not be completed) raises nothing.
int32_t RuntimeRun(const std::vector<std::string>& documents);

// The program once the Qt application exists: runs startup (which registers the application
// object), then RuntimeRun with the documents, then shutdown, while the Qt application still
// exists: whatever holds Qt resources (the application object, documents, pictures, PDF
// documents) is released there, not after it.
// Returns the exit code; 1 when startup failed or registered no application object.
int32_t RunProgram(const std::function<void()>& startup, const std::vector<std::string>& documents,
                   const std::function<void()>& shutdown = {});
// The documents RunProgram was given, as RuntimeRun hands them over: a start-up that fails
// before they are opened can name them.
std::vector<std::shared_ptr<FolderItem>> DocumentsAtStart();

// The whole program: makes the Qt application from the command line and runs RunProgram with
// the file names of the command line. SIGTERM, SIGINT and SIGHUP (unless the program was started
// with it ignored) make the quit request, as the Quit item does; signals that arrive together
// make one. A quit request that fails still ends the program, with exit code 1.
int32_t RunFrameworkProgram(int argc, char** argv, const std::function<void()>& startup,
                            const std::function<void()>& shutdown = {});

// Makes the quit signals (as RunFrameworkProgram lists them) the quit request of the Qt application
// that exists, on its event loop. RunFrameworkProgram calls it; once per process.
void ListenForQuitSignals();

// A descriptor that can be read from the moment the desktop asks the program to quit until the
// event loop takes the request, so that a wait that holds the loop up can end at once; -1 outside
// RunFrameworkProgram. Only to be polled: reading it would take the request away.
int QuitSignalDescriptor();
