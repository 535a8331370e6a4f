#pragma once
// A case run in a fresh process of the test executable, for what a process can do only once
// (start as the program starts, cap its own memory): the test runs the executable again with the
// case's variable set to its arguments, and there, before any test runs, the case runs and the
// process ends with the case's result.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <string>

struct ChildOutcome {
  bool Finished = false;  // within a wait long enough for a slow machine (Patience.h)
  QProcess::ExitStatus Status = QProcess::CrashExit;
  int Code = -1;
  std::string Said;  // its standard error
};

// Registers, at static initialisation, the case a child runs when `variable` is set; true.
bool RegisterChildCase(const char* variable, std::function<int(const QStringList& arguments)> run);
// Runs the test that calls it again in a child, as the case of `variable` with `arguments`,
// in `environment` beside the variable.
ChildOutcome RunChildCase(const char* variable, const QStringList& arguments,
                          QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
