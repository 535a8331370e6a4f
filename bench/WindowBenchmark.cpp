/*
 * Prepares one Qt process and then hands it to one of two callbacks, whose result becomes the
 * return value.
 */
#include "WindowBenchmark.h"

#include <QApplication>

#include "FreshProcess.h"
#include "ProcessSetUp.h"
#include "SystemFont.h"

int RunWindowBenchmark(int argc, char** argv, const std::function<int(const std::vector<std::string>& caseArguments)>& runCase,
                       const std::function<int(const std::vector<std::string>& arguments)>& measure) {
  SetUpProgramProcess();
  // Must come before the application object, which picks its platform plugin while it is
  // constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  SetSystemFontFamily("DejaVu Sans");
  if (FreshProcess::IsChild(argc, argv)) return runCase(FreshProcess::CaseArguments(argc, argv));
  // Leaves out argv[0], so a command line of only the program's name gives an empty vector.
  return measure(std::vector<std::string>(argv + 1, argv + argc));
}
