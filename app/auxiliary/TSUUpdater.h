#pragma once
// The program's updater: the pack's updater class, whose events it writes, one line each, to
// the system debug log and to the event log window.

#include "SUUpdaterZRK.h"

class TSUUpdater : public SUUpdaterZRK {
public:
  // Raises NSExceptionZRK when the update library is not loaded.
  TSUUpdater();

  void Event_didFindValidUpdate(const SUAppcastItemZRK& item);
  void Event_didFinishLoadingAppcast(const SUAppcastZRK& appcast);
  void Event_updaterDidNotFindUpdate();
  void Event_willInstallUpdate(const SUAppcastItemZRK& item);
  // Warns when this class is older than the program: both are "2.0.0", so it never does.
  void CheckVersion();

private:
  void log(const std::string& s);
};
