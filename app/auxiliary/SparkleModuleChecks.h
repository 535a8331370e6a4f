#pragma once
// The checking half of the update module SparkleModule (its texts and its preference lines
// live with the localisation): loading the update library at start, the program's one updater,
// and the user's command to check.

#include <functional>
#include <memory>

class TSUUpdater;

namespace SparkleModule {

// True while the update library is taken as loaded: set when InitSparkle starts, cleared when
// loading fails.
inline bool gSparkleOn = false;
// The program's one updater, made by InitSparkle once the library is loaded.
inline std::shared_ptr<TSUUpdater> Updater;
// Cleared by the update window's version comparison; nothing reads it.
inline bool AfficheSiUpToDate = false;

// What the application hands the module before InitSparkle: shows or hides the Help menu's
// check item, and refreshes the application's network information.
inline std::function<void(bool visible)> ShowCheckMenuItem;
inline std::function<void()> RefreshNetworkInformation;

// At start-up, once, after the preferences are read: loads the update library found beside the
// program, makes the updater and, when CheckAtStart is set, starts an interactive check (with
// no network test). A library that is missing or does not load is said once, as
// StrSparkleInitError; the check item stays and says it again when chosen.
void InitSparkle();
// Checks for an update when the machine is connected (StrNotWebConnected otherwise); without an
// updater it says StrSparkleInitError.
void CheckUpdate(bool interactive);
// The user's command: an interactive check.
void VerifieMiseAJour();

}  // namespace SparkleModule
