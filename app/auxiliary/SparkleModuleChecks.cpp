/*
 * Loads the update library, creates the one updater and runs checks through it. InitSparkle has to
 * come first: it sets gSparkleOn and Updater, and CheckUpdate needs both before it starts a check.
 * Library exceptions end in a message box here, so a failed check does not stop the program.
 */
#include "SparkleModuleChecks.h"

#include "FolderItem.h"
#include "LangageListener.h"
#include "SparkleModule.h"
#include "SystemFunctions.h"
#include "TSUUpdater.h"
#include "ZizurBasic.h"

namespace SparkleModule {
namespace {

// The updater's own windows speak the interface language.
void FollowLangage() {
  // The static listener is made once, however often this is called, and follows later language
  // changes. The direct call below applies the language already in force.
  static const LangageListener listener([] { SUUpdaterZRK::SetLanguage(ZizurBasic::Langage); });
  SUUpdaterZRK::SetLanguage(ZizurBasic::Langage);
}

void SayCannotCheck() { MsgBox(StrSparkleInitError, MsgBoxKind::Information); }

}  // namespace

void InitSparkle() {
  gSparkleOn = true;
  try {
    const std::string path = SUUpdaterZRK::FrameworkFile();
    const auto bundle = path.empty() ? nullptr : GetFolderItem(path);
    if (!SUUpdaterZRK::LoadFramework(bundle)) {
      SayCannotCheck();
      gSparkleOn = false;
      return;
    }
    // Passed on before the updater exists, so that a check started just below already has the
    // right language.
    FollowLangage();
    Updater = std::make_shared<TSUUpdater>();
    Updater->CheckVersion();
    if (CheckAtStart) Updater->checkForUpdates();
    if (ShowCheckMenuItem) ShowCheckMenuItem(gSparkleOn);
  } catch (const NSExceptionZRK& e) {
    MsgBox(e.Message());
  }
}

void CheckUpdate(bool interactive) {
  try {
    if (!SystemServices::Current().IsConnected()) {
      MsgBox(StrNotWebConnected);
      return;
    }
    // An interrupted start-up may have left the flag set without an updater.
    if (gSparkleOn && Updater) {
      if (interactive) Updater->checkForUpdates();
      else Updater->checkForUpdateInformation();
      return;
    }
    if (RefreshNetworkInformation) RefreshNetworkInformation();
    SayCannotCheck();
  } catch (const NSExceptionZRK& e) {
    MsgBox(e.Message());
  }
}

void VerifieMiseAJour() {
  try {
    CheckUpdate(true);
  } catch (const NSExceptionZRK& e) {
    MsgBox(e.Message());
  }
}

}  // namespace SparkleModule
