#pragma once
// The pack's updater class, over the software-update library that LoadFramework loads at run
// time. Each updater made afterwards checks the feed named by Settings(); an interactive check
// (checkForUpdates) shows the library's own small windows, a silent one
// (checkForUpdateInformation) shows none. Both return at once: the check runs on the event
// loop and reports through the events below, raised on the updater through the dispatcher.
// What the library downloads goes to the desktop through the hook service, never run here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "NSExceptionZRK.h"
#include "SUAppcastZRK.h"
#include "UpdaterInterface.h"

class FolderItem;

class SUUpdaterZRK {
public:
  // The file name of the library.
  static constexpr const char* kFrameworkName = "PlumaroUpdater.so";

  // The library's file: beside the program in the build tree, in lib/plumaro once installed;
  // PLUMARO_UPDATER overrides it. Empty when there is none.
  static std::string FrameworkFile();
  // Loads the library in bundle; false (and nothing loaded) when bundle is nil, missing, not a
  // loadable library, or a library without the updater's entry point. A library loaded once
  // stays loaded; a later failed call leaves it in use.
  static bool LoadFramework(const std::shared_ptr<FolderItem>& bundle);
  static bool FrameworkLoaded();

  // What every check starts from, filled on first use: the feed address from the resources
  // folder's "PlumaroUpdater/FeedURL.txt" (PLUMARO_UPDATE_FEED overrides it), the public key
  // that downloads are checked with from "PlumaroUpdater/PublicKey.txt" of the folder the
  // program was shipped with (never of one PLUMARO_RESOURCES names), the program's version,
  // the user's downloads folder. In builds made with the tests only (never in the program
  // built for use), PLUMARO_UPDATE_TEST_CA, for trying a feed on this machine, names
  // certificates to trust beside the system's and lets addresses on this machine in;
  // PLUMARO_UPDATE_KEY then replaces the public key. Tests may change the settings directly.
  static UpdaterInterface::Settings& Settings();
  // The language of the library's windows: 0 English, 1 French, 2 German.
  static void SetLanguage(int32_t language);

  // Raises NSExceptionZRK when no library is loaded or it does not speak this interface.
  SUUpdaterZRK();
  virtual ~SUUpdaterZRK();
  SUUpdaterZRK(const SUUpdaterZRK&) = delete;
  SUUpdaterZRK& operator=(const SUUpdaterZRK&) = delete;

  void checkForUpdates();
  void checkForUpdateInformation();
  // True while a check or a download runs.
  bool IsBusy() const;

  std::function<void(const SUAppcastItemZRK& item)> didFindValidUpdate;
  std::function<void(const SUAppcastZRK& appcast)> didFinishLoadingAppcast;
  std::function<void()> updaterDidNotFindUpdate;
  std::function<void(const SUAppcastItemZRK& item)> willInstallUpdate;

private:
  class Bridge;
  void Check(bool interactive);

  std::unique_ptr<Bridge> bridge_;
  std::unique_ptr<UpdaterInterface::Updater> updater_;
};
