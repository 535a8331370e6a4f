/*
 * Loads a web page in a hidden viewer while showing progress, and keeps the user informed during
 * the wait. Each activation resets the display, starts the timer and loads WebAdress, which must
 * be set beforehand. The timer blinks the waiting text and at intervals asks whether to go on; the
 * viewer's events move the bar or report an error. The buttons leave their answer in IsOk and hide
 * the window, which also stops the timer. IsVersionLessThan stands apart from the loading and
 * compares two version texts.
 */
#include "UpdateDlg.h"

#include <algorithm>

#include "Placed.h"
#include "SingleWindow.h"
#include "SparkleModule.h"
#include "SparkleModuleChecks.h"
#include "StringFunctions.h"
#include "SystemFunctions.h"
#include "UpdateGlobals.h"
#include "UpdateTexts.h"
#include "ZizurBasic.h"

namespace {
constexpr const char* kEndOfLine = "\n";
constexpr int32_t kWidth = 576;
constexpr int32_t kHeight = 240;
constexpr int32_t kMargin = 20;
// With a period of 1000 ms, ticks 1 to 15 blink the text and tick 16 asks, about 16 seconds after
// the start.
constexpr int32_t kQuestionTick = 16;

Window& Designed(Window& w) {
  w.SetFrame(WindowFrameKind::MovableModal);
  w.SetTitle("Checking update");
  w.SetWidth(kWidth);
  w.SetHeight(kHeight);
  w.SetMinimumSize(64, 64);
  w.SetMaximumSize(32000, 32000);
  return w;
}

// Stays invisible: it serves to load the page and to raise the progress and error events.
HTMLViewer& NewViewer(Window& w) {
  HTMLViewer& viewer = Placed(w.AddControl<HTMLViewer>("HTMLViewer1"), 20, 14, 536, 139);
  viewer.SetVisible(false);
  return viewer;
}

PushButton& NewButton(Window& w, const std::string& name, int32_t left, const std::string& caption) {
  PushButton& button = Placed(w.AddControl<PushButton>(name), left, 204, 80, 20);
  button.SetCaption(caption);
  return button;
}

Label& NewPleaseWait(Window& w) {
  Label& label = Placed(w.AddControl<Label>("STProgramIsUpdate"), 20, 171, 536, 20);
  label.SetTextAlign(1);
  label.SetTextColor(Color::FromHex(0x000000));
  label.SetText("Untitled");
  return label;
}

ProgressBar& NewBar(Window& w) {
  ProgressBar& bar = Placed(w.AddControl<ProgressBar>("ProgBarURL"), 20, 203, 134, 20);
  // The bar's scale matches the percentages the viewer reports, so they can be set without
  // conversion.
  bar.SetMaximum(100);
  bar.SetValue(0);
  bar.SetVisible(false);
  return bar;
}

PushButton& NewAbort(Window& w) {
  PushButton& button = NewButton(w, "PBAbort", 476, "Abort");
  button.SetVisible(false);
  return button;
}

Timer& NewTimer(Window& w) {
  Timer& timer = w.AddControl<Timer>("TimerUpdate");
  timer.SetPeriod(1000);
  // Off until Event_Activate sets the repeating mode and enables it; making the dialog starts no
  // wait.
  timer.SetMode(Timer::ModeOff);
  return timer;
}
}  // namespace

UpdateDlg& UpdateDlg::Instance() { return SingleWindow([] { return new UpdateDlg(); }); }

// HTMLViewer1 is declared first and so carries the Designed call, which must precede the first
// control. The French captions and the English ones are replaced by ApplyLangage at the end, if
// the language has texts.
UpdateDlg::UpdateDlg()
    : HTMLViewer1(NewViewer(Designed(*this))),
      PBNo(NewButton(*this, "PBNo", 166, "Non")),
      PBYes(NewButton(*this, "PBYes", 340, "Oui")),
      PBOk(NewButton(*this, "PBOk", 254, "Ok")),
      STProgramIsUpdate(NewPleaseWait(*this)),
      ProgBarURL(NewBar(*this)),
      PBAbort(NewAbort(*this)),
      TimerUpdate(NewTimer(*this)) {
  HTMLViewer1.DocumentComplete = [this](const std::string& url) { HTMLViewer1_DocumentComplete(url); };
  HTMLViewer1.Error = [this](int32_t number, const std::string& message) { HTMLViewer1_Error(number, message); };
  HTMLViewer1.TitleChanged = [this](const std::string& title) { HTMLViewer1_TitleChanged(title); };
  HTMLViewer1.DocumentProgressChanged = [this](const std::string& url, int32_t percent) {
    HTMLViewer1_DocumentProgressChanged(url, percent);
  };
  PBNo.Action = [this] { PBNo_Action(); };
  PBYes.Action = [this] { PBYes_Action(); };
  PBOk.Action = [this] { PBOk_Action(); };
  PBAbort.Action = [this] { PBAbort_Action(); };
  TimerUpdate.Action = [this] { TimerUpdate_Action(); };
  Open = [this] { Event_Open(); };
  Activate = [this] { Event_Activate(); };
  // The viewer stops its load itself when the window hides; the wait stops with it.
  Hidden = [this] { TimerUpdate.SetEnabled(false); };
  // The viewer keeps its side margins as the window widens.
  Resized = [this] { HTMLViewer1.SetWidth(Width() - 2 * kMargin); };
  ApplyLangage();
}

void UpdateDlg::ApplyLangage() {
  const UpdateTexts* texts = UpdateTextsFor(ZizurBasic::Langage);
  if (!texts) return;
  SetTitle(texts->UpdateDlg_Title);
  PBOk.SetCaption(texts->UpdateDlg_PBOk);
  PBYes.SetCaption(texts->UpdateDlg_PBYes);
  PBNo.SetCaption(texts->UpdateDlg_PBNo);
  PBAbort.SetCaption(texts->UpdateDlg_PBAbort);
}

void UpdateDlg::Event_Open() {
  for (RectControl* control : std::initializer_list<RectControl*>{&PBAbort, &PBNo, &PBOk, &PBYes, &ProgBarURL})
    control->SetHeight(ZizurBasic::PBHeight);
}

// Starts a fresh attempt each time the window becomes active: the bar returns to zero, the tick
// count restarts and the page is loaded again.
void UpdateDlg::Event_Activate() {
  ProgBarURL.SetTop(14);
  ProgBarURL.SetLeft(kMargin);
  ProgBarURL.SetWidth(Width() - 2 * kMargin);
  ProgBarURL.SetValue(0);
  // Taken from the bar's actual height, which Event_Open may have changed: at 20 the button's top
  // is 14 + 20 + 5 = 39.
  PBAbort.SetTop(ProgBarURL.Top() + ProgBarURL.Height() + 5);
  PBAbort.SetLeft((Width() - PBAbort.Width()) / 2);
  PBAbort.SetVisible(true);
  // Hidden at first, so that the first tick makes the waiting text appear.
  STProgramIsUpdate.SetVisible(false);
  STProgramIsUpdate.SetText(SparkleModule::StrWebPatient);
  NumberOfTry = 0;
  TimerUpdate.SetMode(Timer::ModeMultiple);
  // The count and mode are set before the timer runs, and the load is asked for last, when the
  // display is ready for its events.
  TimerUpdate.SetEnabled(true);
  HTMLViewer1.LoadURL(WebAdress);
}

void UpdateDlg::TimerUpdate_Action() {
  ++NumberOfTry;
  if (NumberOfTry < kQuestionTick) {
    STProgramIsUpdate.SetVisible(!STProgramIsUpdate.Visible());
    return;
  }
  // Stopped while the question is open, so that no further tick can blink the text or raise a
  // second question behind it.
  TimerUpdate.SetEnabled(false);
  const std::string question =
      SparkleModule::StrTheSearch + kEndOfLine + WebAdress + kEndOfLine + SparkleModule::StrNotASuccess;
  if (MsgBox(question, MsgBoxKind::CautionYesNo, ZizurBasic::Warning + " !") == ZizurBasic::YesPressed) {
    // The user wants to go on waiting: the count starts over and the question returns after
    // another 16 ticks. The load is not started again; it simply gets more time.
    NumberOfTry = 0;
    TimerUpdate.SetEnabled(true);
  } else {
    DoAbort();
  }
}

void UpdateDlg::HTMLViewer1_DocumentProgressChanged(const std::string&, int32_t percent) {
  // A negative figure is no usable percentage, so the bar keeps its last position.
  if (percent <= -1) return;
  ProgBarURL.SetValue(percent);
  ProgBarURL.Refresh();
}

void UpdateDlg::HTMLViewer1_Error(int32_t, const std::string& message) {
  MsgBox(message);
  NoError = false;
}

void UpdateDlg::HTMLViewer1_DocumentComplete(const std::string&) {}

void UpdateDlg::HTMLViewer1_TitleChanged(const std::string&) {}

// Shared by the three answer buttons. IsOk is stored before the window hides, so the answer is in
// place as soon as the dialog is gone.
void UpdateDlg::Answer(bool isOk) {
  IsOk = isOk;
  TimerUpdate.SetEnabled(false);
  Hide();
}

void UpdateDlg::PBYes_Action() { Answer(true); }
void UpdateDlg::PBNo_Action() { Answer(false); }
void UpdateDlg::PBOk_Action() { Answer(false); }
void UpdateDlg::PBAbort_Action() { DoAbort(); }

void UpdateDlg::DoAbort() {
  IsOk = false;
  TimerUpdate.SetEnabled(false);
  // Switching the mode off as well is harmless for a later use, since Event_Activate sets it back
  // to repeating.
  TimerUpdate.SetMode(Timer::ModeOff);
  Hide();
}

bool UpdateDlg::IsVersionLessThan(const std::string& first, const std::string& second) {
  const bool threeFields = std::min(CountFields(first, "."), CountFields(second, ".")) == 3;
  const auto firstFields = threeFields ? UpdateGlobals::VersionFields(first) : std::nullopt;
  const auto secondFields = threeFields ? UpdateGlobals::VersionFields(second) : std::nullopt;
  if (firstFields && secondFields) return *firstFields < *secondFields;
  // The flag limits the message to one for this window object; later unreadable versions just
  // return false.
  if (!MsgAlreadyPublished) {
    // The second text may be the body of an error page instead of a version, in which case the
    // missing file is reported rather than a bad format.
    if (InStr(second, "Not Found") > 0)
      MsgBox(SparkleModule::StrDescriptionFile + kEndOfLine + SparkleModule::StrWasNotFound);
    else
      MsgBox(SparkleModule::StrVersionNumbers + " " + first + SparkleModule::StrOr + "\"" + second + "\"" +
             SparkleModule::StrBadFormat);
    MsgAlreadyPublished = true;
  }
  SparkleModule::AfficheSiUpToDate = false;
  return false;
}
