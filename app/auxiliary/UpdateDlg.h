#pragma once
// A window that waits on a web address: each time it becomes active it loads WebAdress in a
// hidden HTML viewer, blinks a please-wait line, shows Abort, and at the sixteenth second (and
// sixteen seconds after each Yes) asks whether to go on waiting. Yes, No and OK hide it and
// record the answer in IsOk. Hiding it, by whatever way, stops its load and its timer. It also
// compares dotted versions (IsVersionLessThan). Nothing of the program shows it.

#include <cstdint>
#include <string>

#include "HTMLViewer.h"
#include "Label.h"
#include "LangageListener.h"
#include "ProgressBar.h"
#include "PushButton.h"
#include "Timer.h"
#include "Window.h"

class UpdateDlg : public Window {
public:
  // The single window, made hidden on first use and never destroyed.
  static UpdateDlg& Instance();

  HTMLViewer& HTMLViewer1;
  PushButton& PBNo;
  PushButton& PBYes;
  PushButton& PBOk;
  Label& STProgramIsUpdate;
  ProgressBar& ProgBarURL;
  PushButton& PBAbort;
  Timer& TimerUpdate;

  bool NoError = false;
  std::string ActualVersion;
  bool VersionFound = false;
  std::string LastVersion;
  // Loaded at every activation and named in the give-up question.
  std::string WebAdress;
  int32_t result = 0;
  // The user's answer: true after Yes; false after No, OK, Abort or giving up.
  bool IsOk = false;
  // Set once IsVersionLessThan has shown its format message: it shows it once a run.
  bool MsgAlreadyPublished = false;
  bool MsgBAlreadyPublished = false;
  // Timer ticks since the last activation or the last Yes.
  int32_t NumberOfTry = 0;

  // True when first is an older version than second. Both must be three numbers joined by
  // "." (a fourth field of the longer is ignored); otherwise the answer is false, after a
  // message the first time.
  bool IsVersionLessThan(const std::string& first, const std::string& second);
  // Compares the version "2.0.5" with itself, which can only be equal: no effect.
  void CheckVersion() {}
  // Ends the wait: IsOk false, the timer off, the window hidden.
  void DoAbort();

private:
  UpdateDlg();
  void Event_Open();
  void Event_Activate();
  void ApplyLangage();
  void HTMLViewer1_DocumentComplete(const std::string& url);
  void HTMLViewer1_Error(int32_t errorNumber, const std::string& message);
  void HTMLViewer1_TitleChanged(const std::string& title);
  void HTMLViewer1_DocumentProgressChanged(const std::string& url, int32_t percent);
  void PBNo_Action();
  void PBYes_Action();
  void PBOk_Action();
  void PBAbort_Action();
  void TimerUpdate_Action();
  void Answer(bool isOk);

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
