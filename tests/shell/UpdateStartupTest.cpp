// The update check in the program's start-up and commands: a check at start only when the user
// asked for it, and a missing or broken update library said once, clearly, with the program
// going on and the commands saying it again.

#include <QFile>
#include <QTest>

#include "Annotate.h"
#include "App.h"
#include "MW.h"
#include "MenuItems.h"
#include "Patience.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"
#include "ShownUpdaterWindow.h"
#include "SparkleModule.h"
#include "SparkleModuleChecks.h"
#include "TSUUpdater.h"

namespace {

class UpdateAtStart : public ShellFixture {
protected:
  void TearDown() override {
    qputenv("PLUMARO_UPDATER", library_);
    SparkleModule::Updater.reset();
    ShellFixture::TearDown();
  }

  // Starts once to write the preferences with checkAtStart, then starts as the next run does,
  // with the update library at library when one is given.
  static void StartWithCheckAtStart(bool checkAtStart, const std::string& library = {}) {
    Start();
    SparkleModule::CheckAtStart = checkAtStart;
    ASSERT_TRUE(App::Instance().WritePreferences());
    SparkleModule::Updater.reset();
    if (!library.empty()) {
      qputenv("PLUMARO_UPDATER", library.c_str());
      Script().ExpectMsgBox(MsgBoxAnswer::OK);
    }
    Start();
  }

  QByteArray library_ = qgetenv("PLUMARO_UPDATER");
};

}  // namespace

TEST_F(UpdateAtStart, ChecksOnceInteractivelyOnlyWhenAsked) {
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked" : "not asked");
    StartWithCheckAtStart(asked);
    ASSERT_TRUE(SparkleModule::Updater);
    EXPECT_TRUE(SparkleModule::gSparkleOn);
    EXPECT_EQ(SparkleModule::Updater->IsBusy(), asked);
    EXPECT_EQ((ShownUpdaterWindow() != nullptr), asked);
    EXPECT_TRUE(MenuCheckUpdate()->Visible());
    // The test feed is an address the updater refuses: the check ends with its failure shown.
    ASSERT_TRUE(QTest::qWaitFor([] { return !SparkleModule::Updater->IsBusy(); }, PatienceMs(std::chrono::seconds(1))));
    EXPECT_TRUE(Script().CallsOf("MsgBox").empty()) << "the updater speaks in its own window";
  }
}

TEST_F(UpdateAtStart, AMissingOrBrokenLibraryIsSaidOnceAndTheProgramGoesOn) {
  QFile broken(PathInTemp("PlumaroUpdater.so").c_str());
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a library");
  broken.close();
  for (const std::string& library : {PathInTemp("missing/PlumaroUpdater.so"), PathInTemp("PlumaroUpdater.so")}) {
    SCOPED_TRACE(library);
    Script().Reset();
    qputenv("PLUMARO_UPDATER", library_);
    StartWithCheckAtStart(true, library);
    auto boxes = Script().CallsOf("MsgBox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, SparkleModule::StrSparkleInitError);
    EXPECT_EQ(boxes[0].Kind, MsgBoxKind::Information);
    EXPECT_FALSE(SparkleModule::gSparkleOn);
    EXPECT_FALSE((ShownUpdaterWindow() != nullptr));
    EXPECT_EQ(Annotate::CurrentMetaFileName, Annotate::StrCurrentFileName) << "the start-up went on";
    EXPECT_TRUE(MenuCheckUpdate()->Visible());

    // The command says it again, each time, once the network information is refreshed.
    Script().Connected = true;
    Script().ExpectMsgBox(MsgBoxAnswer::OK).ExpectMsgBox(MsgBoxAnswer::OK);
    MenuCheckUpdate()->Choose();
    MW::Instance().BBUpdate.Push();
    boxes = Script().CallsOf("MsgBox");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].Text, SparkleModule::StrSparkleInitError);
    EXPECT_EQ(boxes[2].Text, SparkleModule::StrSparkleInitError);
  }
}

TEST_F(UpdateAtStart, TheCommandsWithoutNetworkOnlySaySo) {
  Start();
  Script().Connected = false;
  Script().ExpectMsgBox(MsgBoxAnswer::OK).ExpectMsgBox(MsgBoxAnswer::OK);
  MenuCheckUpdate()->Choose();
  MW::Instance().BBUpdate.Push();
  const auto boxes = Script().CallsOf("MsgBox");
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) EXPECT_EQ(box.Text, SparkleModule::StrNotWebConnected);
  EXPECT_FALSE(SparkleModule::Updater->IsBusy());
  EXPECT_FALSE((ShownUpdaterWindow() != nullptr));
}
