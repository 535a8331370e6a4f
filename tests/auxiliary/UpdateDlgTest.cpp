// The update window, driven with the test clock: the blinking line, the give-up question at
// the sixteenth tick, the answers, the viewer's progress and errors, and hiding stopping all.

#include <gtest/gtest.h>

#include <QSslConfiguration>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "LocalHttpsServer.h"
#include "Patience.h"
#include "ScriptedServices.h"
#include "Timer.h"
#include "UpdateDlg.h"
#include "ZizurBasic.h"

namespace {

// Shows the one shared update window on a chosen address and moves its timer by hand. Each tick is
// one second of the test clock: it toggles the waiting line and brings the give-up question
// nearer. Page loads still run on the real event loop, so tests wait for those but not for the
// ticks. The window outlives each test, so SetUp restores the language and TearDown hides the
// window before the real clock returns.
class UpdateWindow : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The window is made with the push-button height of an applied language.
    ZizurBasic::Langage = 0;
    ZizurBasic::SetLangage();
    server_ = new LocalHttpsServer;
    // The default configuration applies to the whole process, so the viewer's own requests accept
    // the test server's certificate without being told of it.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QString::fromStdString(server_->CertificateFile()));
    QSslConfiguration::setDefaultConfiguration(ssl);
    std::string page = "<html><head><title>Notes</title></head><body>";
    // About 30 bytes a paragraph, some 60 KB in all, so the page is more than one tiny answer.
    for (int line = 0; line < 2000; ++line) page += "<p>Line " + std::to_string(line) + " of the notes.</p>";
    server_->Serve("notes.html", page + "</body></html>");
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ZizurBasic::Langage = 0;
    ZizurBasic::SetLangage();
    // Switched before a test shows the window, so the timer does not advance by itself while a
    // test waits for a page.
    Timer::UseTestClock(true);
  }
  void TearDown() override {
    // Hiding stops the timer, which must happen before the clock is switched back, or it could go
    // on ticking in real time during the next test.
    dlg.Hide();
    Timer::UseTestClock(false);
  }

  // Shows the window waiting on address.
  void ShowWaitingOn(const std::string& address) {
    // The address must be set first, since showing the window starts loading it.
    dlg.WebAdress = address;
    dlg.Show();
    // The platform activates a window shown from the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.PBNo.WindowIsActive(); }, PatienceMs(std::chrono::seconds(1))));
  }
  static void Tick(int count = 1) { Timer::AdvanceTestClock(1000 * count); }

  // A page on this machine: it loads at once, which ends nothing of the wait.
  std::string LocalPage() const {
    const QString path = folder_.filePath("page.html");
    QFile page(path);
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value. The file is
    // closed on return, before the caller can load it.
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Nothing new.</body></html>");
    return QUrl::fromLocalFile(path).toString().toStdString();
  }

  static inline LocalHttpsServer* server_ = nullptr;
  // The same window in each test: IsOk, NoError and the timer's mode keep their last values, so a
  // test sets those it depends on.
  UpdateDlg& dlg = UpdateDlg::Instance();
  QTemporaryDir folder_;
};

}  // namespace

TEST_F(UpdateWindow, HasItsLocalisedTitleAndCaptions) {
  EXPECT_EQ(dlg.Title(), "Checking update");
  EXPECT_EQ(dlg.PBYes.Caption(), "Yes");
  ZizurBasic::Langage = 2;
  ZizurBasic::SetLangage();
  EXPECT_EQ(dlg.Title(), "Update-Prüfung aus");
  EXPECT_EQ(dlg.PBAbort.Caption(), "Aufgeben");
  // Applying a language can also change the button height, and a window that already exists must
  // follow it.
  EXPECT_EQ(dlg.PBAbort.Height(), ZizurBasic::PBHeight);
}

TEST_F(UpdateWindow, BlinksAndAsksAtTheSixteenthTickUntilTheUserGivesUp) {
  ShowWaitingOn(LocalPage());
  // The line starts hidden and each tick toggles it, so it is visible after odd ticks and hidden
  // after even ones.
  EXPECT_FALSE(dlg.STProgramIsUpdate.Visible());
  EXPECT_EQ(dlg.STProgramIsUpdate.Text(), "Please wait, searching for updates on the web...");
  EXPECT_TRUE(dlg.PBAbort.Visible());
  // Centred: (576 - 80) / 2 = 248.
  EXPECT_EQ(dlg.PBAbort.Left(), (576 - 80) / 2);
  EXPECT_EQ(dlg.PBAbort.Top(), 39);
  Tick();
  EXPECT_TRUE(dlg.STProgramIsUpdate.Visible());
  Tick();
  EXPECT_FALSE(dlg.STProgramIsUpdate.Visible());
  // 2 + 13 = 15 ticks, an odd number and the last one before the question.
  Tick(13);
  EXPECT_TRUE(dlg.STProgramIsUpdate.Visible()) << "visible at the fifteenth tick";
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty());

  // Scripted before the tick, because the question is put and answered while the clock advances.
  Script().ExpectMsgBox(MsgBoxAnswer::Yes);
  Tick();
  auto boxes = Script().CallsOf("MsgBox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].Text, "Research at:\n" + dlg.WebAdress + "\nis unsuccessful. Do you want to continue ?");
  EXPECT_EQ(boxes[0].Kind, MsgBoxKind::CautionYesNo);
  EXPECT_EQ(boxes[0].Title, "Warning !");
  EXPECT_TRUE(dlg.Visible());
  // Yes starts the count again from zero, so fifteen more ticks stay silent and the sixteenth
  // asks.
  EXPECT_EQ(dlg.NumberOfTry, 0);

  Tick(15);
  EXPECT_EQ(Script().CallsOf("MsgBox").size(), 1u) << "the next question comes sixteen ticks after Yes";
  Script().ExpectMsgBox(MsgBoxAnswer::No);
  Tick();
  EXPECT_EQ(Script().CallsOf("MsgBox").size(), 2u);
  EXPECT_FALSE(dlg.Visible());
  EXPECT_FALSE(dlg.IsOk);
  EXPECT_FALSE(dlg.TimerUpdate.Enabled());
  EXPECT_EQ(dlg.TimerUpdate.Mode(), Timer::ModeOff);
}

// Each button hides the window and disables the timer, but only Abort also sets the timer's mode
// to off. Yes is the only one that leaves IsOk true.
TEST_F(UpdateWindow, ButtonsHideItWithTheirAnswer) {
  struct Case {
    const char* what;
    PushButton& button;
    bool isOk;
    int32_t modeAfter;
  } cases[] = {{"Yes", dlg.PBYes, true, Timer::ModeMultiple},
               {"No", dlg.PBNo, false, Timer::ModeMultiple},
               {"OK", dlg.PBOk, false, Timer::ModeMultiple},
               {"Abort", dlg.PBAbort, false, Timer::ModeOff}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowWaitingOn(LocalPage());
    // Starts from the opposite answer, so a button that left IsOk untouched would be noticed.
    dlg.IsOk = !c.isOk;
    c.button.Push();
    EXPECT_FALSE(dlg.Visible());
    EXPECT_EQ(dlg.IsOk, c.isOk);
    EXPECT_FALSE(dlg.TimerUpdate.Enabled());
    EXPECT_EQ(dlg.TimerUpdate.Mode(), c.modeAfter);
  }
}

TEST_F(UpdateWindow, HidingItByCodeStopsTheLoadAndTheTimer) {
  // A slow address keeps the load unfinished, so there is something for Hide to stop.
  ShowWaitingOn(server_->URL("/slow/notes.html"));
  ASSERT_TRUE(dlg.HTMLViewer1.IsLoading());
  dlg.Hide();
  EXPECT_FALSE(dlg.HTMLViewer1.IsLoading());
  EXPECT_FALSE(dlg.TimerUpdate.Enabled());
  // Forty ticks pass the sixteenth twice over, so a timer still running would have asked.
  Tick(40);
  EXPECT_TRUE(Script().CallsOf("MsgBox").empty());
}

TEST_F(UpdateWindow, TheViewersProgressFillsTheBarAndItsErrorsAreShownWhileTheWaitGoesOn) {
  ShowWaitingOn(server_->URL("/notes.html?nolength"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.HTMLViewer1.IsLoading(); }, PatienceMs(std::chrono::seconds(2))));
  EXPECT_EQ(dlg.ProgBarURL.Value(), 100);
  EXPECT_TRUE(dlg.TimerUpdate.Enabled()) << "a completed load does not end the wait";

  dlg.Hide();
  // Scripted before the window is shown, as the error box opens during the load.
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  // Set to true so that finding it false afterwards proves the failed load cleared it.
  dlg.NoError = true;
  ShowWaitingOn(server_->URL("/missing.html"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.HTMLViewer1.IsLoading(); }, PatienceMs(std::chrono::seconds(2))));
  ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
  EXPECT_NE(Script().CallsOf("MsgBox")[0].Text.find("Not Found"), std::string::npos) << Script().CallsOf("MsgBox")[0].Text;
  EXPECT_FALSE(dlg.NoError);
  // An error does not end the wait either: the timer runs on and the window stays open.
  EXPECT_TRUE(dlg.TimerUpdate.Enabled());
  EXPECT_TRUE(dlg.Visible());
}
