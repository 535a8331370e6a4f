// The main of every test executable: one Qt application on the offscreen platform, with
// DejaVu Sans as the "System" family so that text metrics are the same on every machine.
// Tests of windows and controls are built with PLUMARO_TEST_WIDGETS and get a QApplication.
// Dialogs and the outside world answer from the tests' scripts (ScriptedServices.h), and a case
// that hangs ends the executable naming itself (CaseLimit.h).

#ifdef PLUMARO_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif
#include <gtest/gtest.h>

#include <chrono>

#include "CaseLimit.h"
#include "Patience.h"
#include "ScriptedServices.h"
#include "SystemFont.h"

int main(int argc, char** argv) {
  // A child case (ChildCase.h) may be given screens of its own on the offscreen platform.
  if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TestApplication app(argc, argv);
  SetSystemFontFamily("DejaVu Sans");
  ::testing::InitGoogleTest(&argc, argv);
  // The slowest case takes some twenty seconds on a quiet machine.
  LimitEachCase(std::chrono::duration_cast<std::chrono::seconds>(Patience(std::chrono::minutes(1))));
  InstallScriptedServices();
  return RUN_ALL_TESTS();
}
