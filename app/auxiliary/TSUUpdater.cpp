/*
 * Turns the updater's events into log lines. The constructor attaches a handler to four of the
 * base class's events, and each handler passes its text to log, which writes it to both
 * destinations. Nothing here influences the check or the installation.
 */
#include "TSUUpdater.h"

#include "SystemFunctions.h"
#include "UpdateGlobals.h"
#include "WEventLog.h"

namespace {
constexpr const char* kEndOfLine = "\n";
constexpr const char* kClassVersion = "2.0.0";
constexpr const char* kCurrentVersion = "2.0.0";
}  // namespace

// The handlers capture this, so they are tied to this one object and must not be called after it
// is gone.
TSUUpdater::TSUUpdater() {
  didFindValidUpdate = [this](const SUAppcastItemZRK& item) { Event_didFindValidUpdate(item); };
  didFinishLoadingAppcast = [this](const SUAppcastZRK& appcast) { Event_didFinishLoadingAppcast(appcast); };
  updaterDidNotFindUpdate = [this] { Event_updaterDidNotFindUpdate(); };
  willInstallUpdate = [this](const SUAppcastItemZRK& item) { Event_willInstallUpdate(item); };
}

void TSUUpdater::Event_didFindValidUpdate(const SUAppcastItemZRK& item) {
  log("didFindValidUpdate");
  log("Title: " + item.title);
  log("Version: " + item.displayVersionString);
  log("DSA Signature: " + item.DSASignature);
}

void TSUUpdater::Event_didFinishLoadingAppcast(const SUAppcastZRK&) { log("didFinishLoadingAppcast"); }

void TSUUpdater::Event_updaterDidNotFindUpdate() { log("updaterDidNotFindUpdate"); }

void TSUUpdater::Event_willInstallUpdate(const SUAppcastItemZRK&) { log("willInstallUpdate"); }

// Compares the two constants through GetUpdateVersion rather than as text. Equal versions give no
// message; a class version of 1.9.0 against 2.0.0 would be expected to warn.
void TSUUpdater::CheckVersion() {
  if (UpdateGlobals::GetUpdateVersion(kClassVersion) < UpdateGlobals::GetUpdateVersion(kCurrentVersion))
    MsgBox(std::string("Warning !") + kEndOfLine + "TSUUpdater version: (" + kClassVersion +
               ") is not current version: (" + kCurrentVersion + ").",
           MsgBoxKind::Information);
}

void TSUUpdater::log(const std::string& s) {
  DebugLog(s);
  WEventLog::Instance().List.AddRow(s);
}
