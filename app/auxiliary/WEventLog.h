#pragma once
// The event log of the update check: a plain window whose one-column list collects, one row
// each, the lines the updater logs. Nothing of the program shows it; it fills in the
// background for the whole run and is never emptied.

#include "LangageListener.h"
#include "ListBox.h"
#include "Window.h"

class WEventLog : public Window {
public:
  // The single event log, made hidden on first use and never destroyed.
  static WEventLog& Instance();

  ListBox& List;

  // Does nothing; kept as the window has it.
  void CheckVersion() {}

private:
  WEventLog();
  void ApplyLangage();
  void FollowSize();

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
