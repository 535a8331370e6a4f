// The user's check for a new version, as the Help menu and the toolbar run it, against feeds
// of a local HTTPS server: the lines the event log gets, the updater's window, and nothing
// downloaded or handed on where it must not be.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "FolderItem.h"
#include "LocalHttpsServer.h"
#include "Patience.h"
#include "ScriptedServices.h"
#include "ShownUpdaterWindow.h"
#include "SignedFeed.h"
#include "SparkleModule.h"
#include "SparkleModuleChecks.h"
#include "TSUUpdater.h"
#include "WEventLog.h"
#include "ZizurBasic.h"

namespace {

// Runs the real update check against a local server and observes it from outside: log rows, window
// page, download folder and recorded launches. The server lives for the whole suite, while each
// test gets its own updater, signing key, download folder and settings. CheckAgainst takes one
// check from serving the feed to the finished log rows, and a test may then go on to click
// Download. The log and the settings are shared by the whole program, so rows are counted from a
// starting point and the settings are put back afterwards.
class UpdateCheck : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    server_ = new LocalHttpsServer;
    // Loaded once for the suite, before SetUp makes the first updater.
    ASSERT_TRUE(SUUpdaterZRK::LoadFramework(GetFolderItem(SUUpdaterZRK::FrameworkFile())));
  }
  static void TearDownTestSuite() {
    // The updater goes before the server, so none is left that could still be talking to it.
    // Resetting an empty pointer does nothing.
    SparkleModule::Updater.reset();
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(server_->Port(), 0);
    ZizurBasic::Langage = 0;
    ZizurBasic::SetLangage();
    // A copy taken before the changes below, which go through a reference straight into the shared
    // settings. TearDown puts it back.
    saved_ = SUUpdaterZRK::Settings();
    UpdaterInterface::Settings& settings = SUUpdaterZRK::Settings();
    // Chosen against 1.10.0 because the order differs by method: as numbers 1.9.9 is older, as
    // plain text it would sort as newer.
    settings.CurrentVersion = "1.9.9";
    settings.PublicKey = signer_.PublicKey();
    settings.ExtraCertificatesFile = server_->CertificateFile();
    settings.AllowLocalAddresses = true;
    settings.DownloadFolder = downloads_.path().toStdString();
    // 8192 bytes leave room for a feed of one or two items, while the hundred items of the
    // oversized case pass it once an item takes 82 bytes.
    settings.FeedMaxBytes = 8 * 1024;
    settings.FeedTimeoutMs = LocalHttpsServer::AnswerPatienceMs();
    Script().Connected = true;
    SparkleModule::gSparkleOn = true;
    SparkleModule::Updater = std::make_shared<TSUUpdater>();
    payload_ = Payload(64 * 1024);
    server_->Serve("Plumaro-1.10.0.deb", payload_);
  }
  void TearDown() override {
    SparkleModule::Updater.reset();
    SUUpdaterZRK::Settings() = saved_;
  }

  // Serves feed, checks as the user does, and gives the rows the event log gained.
  std::vector<std::string> CheckAgainst(const std::string& name, const std::string& feed) {
    // An empty feed serves nothing new, for rows whose address needs no file of its own.
    if (!feed.empty()) server_->Serve(name, feed);
    // A name starting with http is a complete address and is used as it stands; other names become
    // paths on the HTTPS server.
    SUUpdaterZRK::Settings().FeedURL = name.starts_with("http") ? name : server_->URL("/" + name);
    // The log keeps the rows of earlier checks, so this count marks where the new ones begin.
    const int32_t before = WEventLog::Instance().List.ListCount();
    SparkleModule::VerifieMiseAJour();
    // The check goes on after the command has returned; reading the rows before it is idle could
    // miss some.
    WaitUntilIdle();
    return RowsSince(before);
  }
  static std::vector<std::string> RowsSince(int32_t first) {
    std::vector<std::string> rows;
    ListBox& list = WEventLog::Instance().List;
    for (int32_t row = first; row < list.ListCount(); ++row) rows.push_back(list.Cell(row, 0));
    return rows;
  }
  // The wait runs the event loop, which the network answers need. On a timeout the assertion
  // leaves only this helper, and the test goes on with the failure recorded.
  static void WaitUntilIdle() {
    ASSERT_TRUE(QTest::qWaitFor([] { return !SparkleModule::Updater->IsBusy(); }, PatienceMs(std::chrono::seconds(2))));
  }
  std::vector<std::string> Downloads() const {
    std::vector<std::string> names;
    // Hidden files are listed too, so a leftover under a dotted name would also count as a
    // download.
    for (const QString& name : QDir(downloads_.path()).entryList(QDir::Files | QDir::Hidden)) names.push_back(name.toStdString());
    return names;
  }
  // The address and length always match the served payload, so a test that varies the signature
  // varies nothing else.
  FeedItem Download(const std::string& signature) const {
    return {"1.10.0", server_->URL("/Plumaro-1.10.0.deb"), static_cast<int64_t>(payload_.size()), signature};
  }

  static inline LocalHttpsServer* server_ = nullptr;
  Signer signer_;
  QTemporaryDir downloads_;
  std::string payload_;

private:
  UpdaterInterface::Settings saved_;
};

// The rows of a found version without its signature row, which differs with the key and is checked
// apart.
const std::vector<std::string> kFound = {"didFinishLoadingAppcast", "didFindValidUpdate", "Title: Plumaro 1.10.0",
                                         "Version: 1.10.0"};

}  // namespace

TEST_F(UpdateCheck, EachFeedGivesItsLinesAndItsWindow) {
  // One feed serves three cases: it offers 1.10.0 and 1.9.9, and the current version alone
  // decides. 1.9.9 finds an update, while 1.10.0 and 1.10.1 find none.
  const std::string versions = FeedXml({Download(signer_.Sign(payload_)), {"1.9.9", server_->URL("/old.deb"), 5, "c2ln"}});
  // The http row asks for newer.xml, which the first row has already served, so it must stay after
  // that row. A check that fails leaves no row in the log.
  struct Case {
    const char* what;
    std::string name;
    std::string feed;
    std::string current;
    std::vector<std::string> lines;
    std::string page;
    int32_t feedTimeoutMs = LocalHttpsServer::AnswerPatienceMs();
  } cases[] = {
      {"newer", "newer.xml", versions, "1.9.9", kFound, "available"},
      {"the same", "same.xml", versions, "1.10.0", {"didFinishLoadingAppcast", "updaterDidNotFindUpdate"}, "upToDate"},
      {"older", "older.xml", versions, "1.10.1", {"didFinishLoadingAppcast", "updaterDidNotFindUpdate"}, "upToDate"},
      {"malformed XML", "broken.xml", "<rss><channel><item></rss>", "1.9.9", {}, "failed"},
      {"oversized", "big.xml", FeedXml(std::vector<FeedItem>(100, Download("c2ln"))), "1.9.9", {}, "failed"},
      {"slow", "slow/newer.xml", "", "1.9.9", {}, "failed", LocalHttpsServer::kGivingUpOnSlowMs},
      {"http", "http://127.0.0.1:" + std::to_string(server_->Port()) + "/newer.xml", "", "1.9.9", {}, "failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SUUpdaterZRK::Settings().CurrentVersion = c.current;
    // Set for each row, or the short limit of the slow row would carry over to the http row after
    // it.
    SUUpdaterZRK::Settings().FeedTimeoutMs = c.feedTimeoutMs;
    std::vector<std::string> lines = CheckAgainst(c.name, c.feed);
    // Only a found version gives a fifth row. Its prefix is checked, then it is dropped so that
    // the rest can be compared with kFound.
    if (lines.size() == 5) {
      EXPECT_EQ(lines[4].rfind("DSA Signature: ", 0), 0u) << lines[4];
      lines.pop_back();
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(ShownUpdaterPage(), c.page);
    // Finding a version must neither fetch it nor launch anything; that waits for the Download
    // button.
    EXPECT_TRUE(Downloads().empty());
    EXPECT_TRUE(Script().CallsOf("Launch").empty());
  }
  EXPECT_FALSE(WEventLog::Instance().Visible()) << "nothing shows the event log";
}

TEST_F(UpdateCheck, OnlyAVerifiedDownloadIsHandedToTheDesktop) {
  // The wrong signature is a proper one over the same bytes, made with another signer's key, so it
  // is the key that must cause the refusal.
  struct Case {
    const char* what;
    std::string signature;
    bool handedOn;
  } cases[] = {{"signed by us", signer_.Sign(payload_), true}, {"wrong signature", Signer().Sign(payload_), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the calls recorded for the previous row, so the launch count below belongs to one
    // row. The connection is then set again.
    Script().Reset();
    Script().Connected = true;
    // Removes the file the accepted row has left, or the refused row would find one download
    // instead of none.
    for (const std::string& name : Downloads()) QFile::remove(QDir(downloads_.path()).filePath(QString::fromStdString(name)));
    // Counted here because the rows of the download stage come after CheckAgainst has returned its
    // own.
    const int32_t before = WEventLog::Instance().List.ListCount();
    CheckAgainst("download.xml", FeedXml({Download(c.signature)}));
    ASSERT_EQ(ShownUpdaterPage(), "available");
    QTest::mouseClick(ShownUpdaterWindow()->findChild<QPushButton*>("Download"), Qt::LeftButton);
    WaitUntilIdle();
    const std::vector<std::string> lines = RowsSince(before);
    // The check has already logged the found version, so there is a last row to read.
    EXPECT_EQ(lines.back() == "willInstallUpdate", c.handedOn);
    EXPECT_EQ(Script().CallsOf("Launch").size(), c.handedOn ? 1u : 0u);
    EXPECT_EQ(Downloads().size(), c.handedOn ? 1u : 0u);
    // After handing over, no page is shown; a refused download keeps the window open on its
    // failure.
    EXPECT_EQ(ShownUpdaterPage(), c.handedOn ? "" : "failed");
  }
}

TEST_F(UpdateCheck, WithoutNetworkOrUpdaterTheCommandOnlySaysSo) {
  Script().Connected = false;
  // The answer is scripted before the command runs, because the box opens inside the call.
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  SparkleModule::VerifieMiseAJour();
  ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
  EXPECT_EQ(Script().CallsOf("MsgBox")[0].Text, SparkleModule::StrNotWebConnected);
  EXPECT_FALSE(SparkleModule::Updater->IsBusy());

  // A start-up interrupted after the flag was set and before the updater was made.
  Script().Reset();
  Script().Connected = true;
  // gSparkleOn stays true from SetUp, so the flag says the updater is there while the pointer is
  // empty.
  SparkleModule::Updater.reset();
  bool refreshed = false;
  SparkleModule::RefreshNetworkInformation = [&] { refreshed = true; };
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  SparkleModule::VerifieMiseAJour();
  ASSERT_EQ(Script().CallsOf("MsgBox").size(), 1u);
  EXPECT_EQ(Script().CallsOf("MsgBox")[0].Text, SparkleModule::StrSparkleInitError);
  EXPECT_TRUE(refreshed);
  // The callback holds a reference to the local variable refreshed, so it must not outlive this
  // test.
  SparkleModule::RefreshNetworkInformation = nullptr;
}

TEST(EventLog, IsAListThatFollowsTheWindowsSize) {
  WEventLog& log = WEventLog::Instance();
  // The list keeps fixed margins, 40 across and 34 down: a window of 500 by 180 gives 460 by 146,
  // and one of 700 by 300 gives 660 by 266.
  EXPECT_EQ(log.List.Width(), 460);
  EXPECT_EQ(log.List.Height(), 146);
  log.SetWidth(700);
  log.SetHeight(300);
  EXPECT_EQ(log.List.Width(), 660);
  EXPECT_EQ(log.List.Height(), 266);
  // The log is a single shared window, so the size and later the language go back to what the
  // checks above began with.
  log.SetWidth(500);
  log.SetHeight(180);
  ZizurBasic::Langage = 1;
  ZizurBasic::SetLangage();
  EXPECT_EQ(log.Title(), "Registre des événements");
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
}
