// The program: the framework runs the start-up, then the event loop until the quit request,
// then releases the program's objects while Qt still runs; its exit code is the process's.

#include <memory>

#include "Application.h"
#include "ProcessSetUp.h"
#include "QtServices.h"
#include "Startup.h"
#include "SystemServices.h"

int main(int argc, char** argv) {
  SetUpProgramProcess();
  SystemServices::Install(std::make_unique<QtServices>());
  return RunFrameworkProgram(argc, argv, _Startup, _ReleaseAppInstance);
}
