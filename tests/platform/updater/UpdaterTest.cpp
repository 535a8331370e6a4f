// The software-update library as the program uses it: loaded by the pack's updater class,
// checking feeds and fetching downloads from a local HTTPS server that only these tests trust.

#include <gtest/gtest.h>

#include <QWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include "FileSizeLimit.h"
#include "FolderItem.h"
#include "LocalHttpsServer.h"
#include "Patience.h"
#include "SUUpdaterZRK.h"
#include "ScriptedServices.h"
#include "ShownUpdaterWindow.h"
#include "SignedFeed.h"
#include "SpecialFile.h"
#include "TextsLikeMarkup.h"

#include <optional>

namespace {

// Runs whole checks and downloads through SUUpdaterZRK and judges them by what comes out: the
// events raised, the page and texts of the shown window, the requests the server got, the files in
// the download folder and the launches the script recorded. The loaded library and the server are
// shared by the fixture's tests, while the signing key and the download folder are new for each.
// The settings are global, so a test changes them before it starts a check, and the fixture puts
// them back. Results are read after WaitUntilIdle, as a check goes on after the call that starts
// it.
std::string ShownText() {
  std::string text;
  if (QWidget* window = ShownUpdaterWindow())
    for (QLabel* label : window->findChildren<QLabel*>()) text += label->text().toStdString() + "\n";
  return text;
}

// The button is looked up by its object name, not its caption, so the language of the window does
// not matter. A failed assertion here ends this helper but not the test that called it.
void Click(const char* button) {
  QWidget* window = ShownUpdaterWindow();
  ASSERT_TRUE(window) << "no updater window to click " << button << " in";
  // A hidden button counts as a failure below, because the window may hold buttons that belong to
  // a page not shown at the moment.
  auto* push = window->findChild<QPushButton*>(button);
  ASSERT_TRUE(push && push->isVisible()) << button;
  QTest::mouseClick(push, Qt::LeftButton);
}

// Keeps the events an updater raises, as short lines.
struct Events {
  std::vector<std::string> Lines;
  // The handlers keep a pointer to this object, so it must stay where it was made for as long as
  // the updater can raise events.
  explicit Events(SUUpdaterZRK& updater) {
    updater.didFinishLoadingAppcast = [this](const SUAppcastZRK&) { Lines.push_back("loaded"); };
    updater.didFindValidUpdate = [this](const SUAppcastItemZRK& item) { Lines.push_back("found " + item.versionString); };
    updater.updaterDidNotFindUpdate = [this] { Lines.push_back("none"); };
    updater.willInstallUpdate = [this](const SUAppcastItemZRK& item) { Lines.push_back("install " + item.versionString); };
  }
};

// qWaitFor keeps the event loop running while it waits; blocking the thread instead would hold
// back the events the check needs to get on. It returns as soon as the updater is idle.
void WaitUntilIdle(const SUUpdaterZRK& updater) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return !updater.IsBusy(); }, PatienceMs(std::chrono::seconds(2)))) << "the check did not end";
}

const std::string kLibrary = PLUMARO_UPDATER_LIBRARY;

class Updater : public ::testing::Test {
protected:
  // Runs once before the first test of the fixture, so that the tests share one server and one
  // loading of the library.
  static void SetUpTestSuite() {
    server_ = new LocalHttpsServer;
    ASSERT_TRUE(SUUpdaterZRK::LoadFramework(GetFolderItem(kLibrary)));
  }
  static void TearDownTestSuite() {
    delete server_;
    // Cleared so that nothing can reach the deleted server; if the suite is run again in this
    // process, SetUpTestSuite makes a new one.
    server_ = nullptr;
  }

  void SetUp() override {
    // Port 0 means that the server is not listening, and every address built from it would be
    // useless.
    ASSERT_NE(server_->Port(), 0);
    // This is a copy, while settings below is a reference to the global ones. It has to be taken
    // before the first change.
    saved_ = SUUpdaterZRK::Settings();
    UpdaterInterface::Settings& settings = SUUpdaterZRK::Settings();
    settings.FeedURL = Server().URL("/versions.xml");
    settings.CurrentVersion = "1.9.9";
    // The key belongs to this test's own signer, so a signature made by another Signer does not
    // pass.
    settings.PublicKey = signer_.PublicKey();
    settings.ExtraCertificatesFile = Server().CertificateFile();
    // The test server runs on this machine, and its addresses are refused without this setting.
    settings.AllowLocalAddresses = true;
    settings.DownloadFolder = downloads_.path().toStdString();
    settings.FeedTimeoutMs = LocalHttpsServer::AnswerPatienceMs();
    settings.Language = 0;
    // The default feed holds one version equal to the running 1.9.9 and one newer. The tests that
    // keep it do not download, so the size 10 and the signature of "x" need not fit a real file.
    Server().Serve("versions.xml", FeedXml({{"1.9.9", Server().URL("/old.bin"), 10, signer_.Sign("x")},
                                            {"1.10.0", Server().URL("/new.bin"), 10, signer_.Sign("x")}}));
  }
  // Runs even when an assertion ended the test early, so changed settings do not leak into the
  // next test.
  void TearDown() override { SUUpdaterZRK::Settings() = saved_; }

  static LocalHttpsServer& Server() { return *server_; }

  // Hidden files are listed too, so that a partial download left under a name starting with a
  // point would be noticed.
  std::vector<std::string> DownloadedFiles() const {
    std::vector<std::string> names;
    for (const QString& name : QDir(downloads_.path()).entryList(QDir::Files | QDir::Hidden)) names.push_back(name.toStdString());
    return names;
  }

  Signer signer_;
  QTemporaryDir downloads_;

private:
  static inline LocalHttpsServer* server_ = nullptr;
  UpdaterInterface::Settings saved_;
};

}  // namespace

TEST(UpdaterFramework, LoadsOnlyAValidLibraryAndMakesNoUpdaterBefore) {
  // This executable has loaded nothing yet when its first test runs alone; with the other
  // tests it may have, so the constructor's refusal is checked only when nothing is loaded.
  if (!SUUpdaterZRK::FrameworkLoaded()) {
    EXPECT_THROW(SUUpdaterZRK updater, NSExceptionZRK);
  }
  QTemporaryDir folder;
  QFile garbage(folder.filePath("PlumaroUpdater.so"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  // The text is written in two pieces because a hex escape takes in all the hex digits that
  // follow: joined, the E of ELF would become part of \x7f.
  garbage.write("\x7f" "ELF but not really a library");
  garbage.close();
  struct Case {
    const char* what;
    std::shared_ptr<FolderItem> bundle;
    bool loads;
  } cases[] = {
      {"nil", nullptr, false},
      {"missing", GetFolderItem(folder.filePath("missing.so").toStdString()), false},
      {"a folder", GetFolderItem(folder.path().toStdString()), false},
      {"not a library", GetFolderItem(garbage.fileName().toStdString()), false},
      {"a library without the entry point", GetFolderItem(PLUMARO_PDFDRAW), false},
      {"the updater", GetFolderItem(kLibrary), true},
  };
  // The valid library comes last, after the refusals, and leaves the library loaded for the two
  // checks that follow.
  for (const Case& c : cases) EXPECT_EQ(SUUpdaterZRK::LoadFramework(c.bundle), c.loads) << c.what;
  EXPECT_TRUE(SUUpdaterZRK::FrameworkLoaded());
  EXPECT_NO_THROW(SUUpdaterZRK updater);
}

TEST_F(Updater, AnInteractiveCheckReportsAndShowsTheAnswerOfEachFeed) {
  // 200 items go over the 8 KiB limit set below: even at 41 bytes each they would take 8200 bytes
  // against 8192. The ordinary feed stays under it.
  Server().Serve("big.xml", FeedXml(std::vector<FeedItem>(200, {"1.10.0", Server().URL("/new.bin"), 10, "c2ln"})));
  Server().Serve("broken.xml", "<rss version=\"2.0\"><channel><item><title>Plumaro</channel></rss>");
  Server().Serve("dtd.xml", "<!DOCTYPE rss [<!ENTITY a \"aaaa\">]><rss><channel>&a;</channel></rss>");
  const std::string port = std::to_string(Server().Port());
  struct Case {
    const char* what;
    std::string feed;
    std::string current;
    // The events expected, in order. "loaded" alone means that the feed could be read but the
    // check failed afterwards; an empty list means that it failed before that.
    std::vector<std::string> events;
    std::string page;
    std::string says;
    // Rows that leave this out get the normal patience. The slow row sets a shorter one, so that
    // the updater gives up before the answer comes.
    int32_t feedTimeoutMs = LocalHttpsServer::AnswerPatienceMs();
  } cases[] = {
      {"newer, numbers compared as numbers", Server().URL("/versions.xml"), "1.9.9", {"loaded", "found 1.10.0"}, "available", "1.10.0 is available"},
      {"the same", Server().URL("/versions.xml"), "1.10.0", {"loaded", "none"}, "upToDate", "up to date"},
      {"the same, written shorter", Server().URL("/versions.xml"), "1.10", {"loaded", "none"}, "upToDate", "up to date"},
      {"older", Server().URL("/versions.xml"), "2.0.10", {"loaded", "none"}, "upToDate", "up to date"},
      {"malformed XML", Server().URL("/broken.xml"), "1.9.9", {}, "failed", "not valid"},
      {"a document type", Server().URL("/dtd.xml"), "1.9.9", {}, "failed", "document type"},
      {"oversized", Server().URL("/big.xml"), "1.9.9", {}, "failed", "more data"},
      {"oversized, size not announced", Server().URL("/big.xml?nolength"), "1.9.9", {}, "failed", "more data"},
      {"slow", Server().URL("/slow/versions.xml"), "1.9.9", {}, "failed", "in time", LocalHttpsServer::kGivingUpOnSlowMs},
      {"missing", Server().URL("/missing.xml"), "1.9.9", {}, "failed", "could not be read"},
      {"http", "http://127.0.0.1:" + port + "/versions.xml", "1.9.9", {}, "failed", "(https)"},
      {"a running version that is no version", Server().URL("/versions.xml"), "1.9.9-beta", {"loaded"}, "failed", "1.9.9-beta"},
  };
  SUUpdaterZRK::Settings().FeedMaxBytes = 8 * 1024;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SUUpdaterZRK::Settings().FeedTimeoutMs = c.feedTimeoutMs;
    SUUpdaterZRK::Settings().FeedURL = c.feed;
    SUUpdaterZRK::Settings().CurrentVersion = c.current;
    // The server lives through all rows and tests, so requests are compared with the count before
    // this row and not with zero.
    const size_t requestsBefore = Server().Requests().size();
    SUUpdaterZRK updater;
    Events events(updater);
    updater.checkForUpdates();
    // Checked before the event loop gets to run again: the window must show the checking page as
    // soon as checkForUpdates returns.
    EXPECT_EQ(ShownUpdaterPage(), "checking");
    WaitUntilIdle(updater);
    EXPECT_EQ(events.Lines, c.events);
    EXPECT_EQ(ShownUpdaterPage(), c.page);
    EXPECT_NE(ShownText().find(c.says), std::string::npos) << ShownText();
    if (c.feed.starts_with("http:")) {
      // The plain http address is refused before anything is sent, so the server's count has not
      // moved.
      EXPECT_EQ(Server().Requests().size(), requestsBefore);
    }
    // Finding an update must not fetch it; that waits for the user's click on Download.
    EXPECT_TRUE(DownloadedFiles().empty());
  }
}

TEST_F(Updater, AddressesOnThisMachineAreRefusedOutsideTests) {
  // The feed address stays the one that works in the other tests, so this setting is the one cause
  // of the refusal.
  SUUpdaterZRK::Settings().AllowLocalAddresses = false;
  const size_t requestsBefore = Server().Requests().size();
  SUUpdaterZRK updater;
  Events events(updater);
  updater.checkForUpdates();
  WaitUntilIdle(updater);
  EXPECT_TRUE(events.Lines.empty());
  EXPECT_EQ(ShownUpdaterPage(), "failed");
  EXPECT_NE(ShownText().find("on this computer"), std::string::npos) << ShownText();
  // The refusal comes before any connection is made, not after the answer has been fetched.
  EXPECT_EQ(Server().Requests().size(), requestsBefore);
}

// The newest version is only offered when it can be fetched and checked; one that cannot makes
// a check that could not be completed, never an answer that the program is up to date.
TEST_F(Updater, ANewestVersionThatCannotBeUsedIsAFailedCheck) {
  const std::string url = Server().URL("/new.bin");
  const std::string signature = signer_.Sign("x");
  struct Case {
    const char* what;
    std::vector<FeedItem> items;
    std::vector<std::string> events;
    std::string page;
    std::string says;
  } cases[] = {
      {"no signature", {{"1.10.0", url, 10, ""}}, {"loaded"}, "failed", "not described"},
      {"a signature that is no signature", {{"1.10.0", url, 10, "not base64!"}}, {"loaded"}, "failed", "not described"},
      {"no size", {{"1.10.0", url, 0, signature}}, {"loaded"}, "failed", "not described"},
      {"no address", {{"1.10.0", "", 10, signature}}, {"loaded"}, "failed", "not described"},
      {"two numbers", {{"2.0", url, 10, signature}}, {"loaded"}, "failed", "2.0 are not well formatted"},
      {"four numbers", {{"2.0.0.1", url, 10, signature}}, {"loaded"}, "failed", "2.0.0.1 are not well formatted"},
      {"no numbers, beside an older version", {{"1.9.0", url, 10, signature}, {"2.0.0-rc1", url, 10, signature}},
       {"loaded"}, "failed", "2.0.0-rc1 are not well formatted"},
      {"the newest, beside a usable newer one", {{"1.10.0", url, 10, signature}, {"1.11.0", url, 10, ""}},
       {"loaded"}, "failed", "not described"},
      {"beside a usable newest one", {{"1.10.0", url, 10, signature}, {"beta", url, 10, signature}},
       {"loaded", "found 1.10.0"}, "available", "1.10.0 is available"},
      {"older than the running one", {{"1.9.0", url, 0, ""}}, {"loaded", "none"}, "upToDate", "up to date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Server().Serve("versions.xml", FeedXml(c.items));
    SUUpdaterZRK updater;
    Events events(updater);
    updater.checkForUpdates();
    WaitUntilIdle(updater);
    EXPECT_EQ(events.Lines, c.events);
    EXPECT_EQ(ShownUpdaterPage(), c.page);
    if (c.page == "failed") {
      // Whatever the particular reason, the window also says that the check was not completed, so
      // that nobody takes the page for an answer.
      EXPECT_NE(ShownText().find("could not be completed"), std::string::npos) << ShownText();
    }
    EXPECT_NE(ShownText().find(c.says), std::string::npos) << ShownText();
  }
}

// A redirect may not lead where the updater would not go by itself: from https to http.
TEST_F(Updater, ARedirectIsFollowedOnlyToASecureAddress) {
  const std::string insecure = "http://127.0.0.1:" + std::to_string(Server().Port()) + "/versions.xml";
  struct Case {
    const char* what;
    std::string target;
    std::string page;
    std::string says;
  } cases[] = {
      {"to https", Server().URL("/versions.xml"), "available", "1.10.0 is available"},
      {"to http", insecure, "failed", "(https) addresses are accepted: " + insecure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target travels inside the query of another address. Encoding it keeps its own colons and
    // slashes from being read as parts of the outer address.
    const QByteArray target = QUrl::toPercentEncoding(QString::fromStdString(c.target));
    SUUpdaterZRK::Settings().FeedURL = Server().URL("/moved.xml?to=" + target.toStdString());
    SUUpdaterZRK updater;
    updater.checkForUpdates();
    WaitUntilIdle(updater);
    EXPECT_EQ(ShownUpdaterPage(), c.page);
    // In the http row the text must name the redirect's target. The first address was https, so
    // the refusal has to come from looking at the second.
    EXPECT_NE(ShownText().find(c.says), std::string::npos) << ShownText();
  }
}

TEST_F(Updater, ASilentCheckOnlyReports) {
  SUUpdaterZRK updater;
  Events events(updater);
  updater.checkForUpdateInformation();
  WaitUntilIdle(updater);
  EXPECT_EQ(events.Lines, (std::vector<std::string>{"loaded", "found 1.10.0"}));
  // The update was found and reported as an event, yet no window may open for it.
  EXPECT_EQ(ShownUpdaterWindow(), nullptr);

  // The same updater is used again, so a finished check must leave it ready for another. This one
  // fails, and even a failure stays without a window.
  SUUpdaterZRK::Settings().FeedURL = Server().URL("/missing.xml");
  updater.checkForUpdateInformation();
  WaitUntilIdle(updater);
  EXPECT_EQ(ShownUpdaterWindow(), nullptr);
}

// Release notes come from the network: they may name files of this machine as pictures and
// style sheets, a pipe that nobody writes included. The window shows the notes and reads none.
TEST_F(Updater, ReleaseNotesReadNothingTheyName) {
  const TextsLikeMarkup texts;  // a red picture and a pipe in a folder of the test's
  const std::string folder = texts.Folder();
  FeedItem item{"1.10.0", Server().URL("/new.bin"), 10, signer_.Sign("x")};
  // The notes name files in different ways: the pipe as a style sheet and as a picture, and the
  // red picture by a relative and by a full path.
  item.Notes = "<html><head><link rel=\"stylesheet\" href=\"" + folder + "/silent.fifo\"></head><body>"
               "<p>Faster drawing.</p><img src=\"red.png\"><img src=\"" + folder + "/red.png\">"
               "<img src=\"" + folder + "/silent.fifo\" width=\"10\"></body></html>";
  Server().Serve("notes.xml", FeedXml({item}));
  SUUpdaterZRK::Settings().FeedURL = Server().URL("/notes.xml");
  SUUpdaterZRK updater;
  updater.checkForUpdates();
  WaitUntilIdle(updater);
  ASSERT_EQ(ShownUpdaterPage(), "available");
  auto* notes = ShownUpdaterWindow()->findChild<QTextBrowser*>();
  ASSERT_TRUE(notes);
  // The notes must really be shown; with an empty view the search for red pixels below would prove
  // nothing.
  EXPECT_NE(notes->toPlainText().indexOf("Faster drawing."), -1);
  // RGB32 pixels are read back as fully opaque, which is what qRgb gives, so the two can be
  // compared directly.
  const QImage shown = notes->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int red = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) red += shown.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_EQ(red, 0) << "the picture was read";
  // Opening a pipe for reading normally blocks until somebody writes to it, so an attempt could
  // hang the window as well as read a file.
  EXPECT_FALSE(texts.PipeOpened());
  Click("Later");
}

TEST_F(Updater, CancelWhileCheckingEndsTheCheckWithoutAnswer) {
  // The slow address leaves the check unfinished long enough for Cancel to be clicked.
  SUUpdaterZRK::Settings().FeedURL = Server().URL("/slow/versions.xml");
  SUUpdaterZRK updater;
  Events events(updater);
  updater.checkForUpdates();
  ASSERT_EQ(ShownUpdaterPage(), "checking");
  Click("Cancel");
  // There is no waiting here: Cancel itself must end the check, before the event loop runs again.
  EXPECT_FALSE(updater.IsBusy());
  EXPECT_EQ(ShownUpdaterWindow(), nullptr);
  // Lets the event loop run for a while, so that a late answer to the cancelled check would show
  // up as an event.
  QTest::qWait(100);
  EXPECT_TRUE(events.Lines.empty());
}

TEST_F(Updater, DownloadHandsOnlyAVerifiedFileToTheDesktop) {
  const std::string payload = Payload(300 * 1024);
  Server().Serve("Plumaro-1.10.0.deb", payload);
  const std::string port = std::to_string(Server().Port());
  const std::string url = Server().URL("/Plumaro-1.10.0.deb");
  const int64_t size = static_cast<int64_t>(payload.size());
  // Each row after the first changes one thing. The two wrong sizes, one byte less and one byte
  // more than the 307200 sent, carry a valid signature, so the size alone must get them refused.
  struct Case {
    const char* what;
    FeedItem item;
    bool desktopAccepts;
    // Whether a launch is expected, which is not the same as desktopAccepts: in the last row the
    // verified file is launched and kept, although the desktop then refuses it.
    bool handedOn;
    std::string says;
  } cases[] = {
      {"signed and whole", {"1.10.0", url, size, signer_.Sign(payload)}, true, true, ""},
      {"signed by someone else", {"1.10.0", url, size, Signer().Sign(payload)}, true, false, "not signed"},
      {"the signature of other bytes", {"1.10.0", url, size, signer_.Sign(payload + "!")}, true, false, "not signed"},
      {"more bytes than announced", {"1.10.0", url, size - 1, signer_.Sign(payload)}, true, false, "announced size"},
      {"fewer bytes than announced", {"1.10.0", url, size + 1, signer_.Sign(payload)}, true, false, "announced size"},
      {"over http", {"1.10.0", "http://127.0.0.1:" + port + "/Plumaro-1.10.0.deb", size, signer_.Sign(payload)}, true, false, "(https)"},
      {"the desktop refuses it", {"1.10.0", url, size, signer_.Sign(payload)}, false, true, "could not open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Launches recorded for an earlier row have to go first, because exactly one is expected
    // below.
    Script().Reset();
    Script().LaunchSucceeds = c.desktopAccepts;
    // A file left by the row before would hold the name, and the next download would be given
    // another one.
    for (const std::string& name : DownloadedFiles()) QFile::remove(QDir(downloads_.path()).filePath(QString::fromStdString(name)));
    Server().Serve("versions.xml", FeedXml({c.item}));
    SUUpdaterZRK updater;
    Events events(updater);
    updater.checkForUpdates();
    WaitUntilIdle(updater);
    // Even the rows that fail are offered at first, the http one included: their faults come to
    // light after the click on Download.
    ASSERT_EQ(ShownUpdaterPage(), "available");
    // Counted after the check, so that the request for the feed is not mistaken for one made by
    // the download.
    const size_t requestsBefore = Server().Requests().size();
    Click("Download");
    WaitUntilIdle(updater);

    const auto launches = Script().CallsOf("Launch");
    if (c.handedOn) {
      ASSERT_EQ(launches.size(), 1u);
      EXPECT_EQ(DownloadedFiles(), std::vector<std::string>{"Plumaro-1.10.0.deb"});
      QFile file(QString::fromStdString(launches[0].Text));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      // The launched file is compared byte for byte with what was served. EXPECT_TRUE is used so
      // that a failure does not print 300 KiB twice.
      EXPECT_TRUE(file.readAll().toStdString() == payload);
      // The file handed on must not be executable for its owner, its group or others.
      EXPECT_FALSE(file.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
      EXPECT_EQ(events.Lines.back(), "install 1.10.0");
    } else {
      EXPECT_TRUE(launches.empty());
      EXPECT_TRUE(DownloadedFiles().empty()) << "a refused download is deleted";
      // Reading the last line is possible because a check that reached the available page has
      // already raised events.
      EXPECT_NE(events.Lines.back(), "install 1.10.0");
    }
    // No text expected means success, after which the updater's window has closed by itself.
    if (c.says.empty()) EXPECT_EQ(ShownUpdaterWindow(), nullptr);
    else {
      EXPECT_EQ(ShownUpdaterPage(), "failed");
      EXPECT_NE(ShownText().find(c.says), std::string::npos) << ShownText();
    }
    if (c.item.URL.starts_with("http:")) {
      EXPECT_EQ(Server().Requests().size(), requestsBefore) << "nothing is fetched that would be refused";
    }
  }
}

// A download takes a name that nothing has: not one a pipe has, nor one a link has, even a link
// to a file that does not exist, which would have had the download written wherever it points.
TEST_F(Updater, ADownloadTakesANameThatNothingHas) {
  const std::string payload = Payload(1024);
  Server().Serve("Plumaro-1.10.0.deb", payload);
  Server().Serve("versions.xml", FeedXml({{"1.10.0", Server().URL("/Plumaro-1.10.0.deb"),
                                           static_cast<int64_t>(payload.size()), signer_.Sign(payload)}}));
  // The folder the link points into does exist. Writing through the link would therefore succeed
  // and leave a file there, which is looked for below.
  QTemporaryDir elsewhere;
  const QString taken = QDir(downloads_.path()).filePath("Plumaro-1.10.0.deb");
  const QString pointedAt = elsewhere.filePath("Plumaro-1.10.0.deb");
  for (const bool aLink : {true, false}) {
    SCOPED_TRACE(aLink ? "a link to a missing file" : "a pipe");
    Script().Reset();
    // Empty in the link round, so that it also tells below which of the two has to be found
    // intact.
    std::optional<SpecialFile> pipe;
    if (aLink) {
      // The first argument is what the link points to, the second the link itself. The target is
      // not created.
      ASSERT_TRUE(QFile::link(pointedAt, taken));
    } else {
      pipe.emplace(SpecialFile::Kind::Pipe, taken.toStdString());
    }
    SUUpdaterZRK updater;
    updater.checkForUpdates();
    WaitUntilIdle(updater);
    ASSERT_EQ(ShownUpdaterPage(), "available");
    Click("Download");
    WaitUntilIdle(updater);

    const auto launches = Script().CallsOf("Launch");
    ASSERT_EQ(launches.size(), 1u);
    // The number goes before the last suffix: Plumaro-1.10.0.deb becomes Plumaro-1.10.0 (2).deb,
    // and the points of the version stay untouched.
    EXPECT_EQ(launches[0].Text, QDir(downloads_.path()).filePath("Plumaro-1.10.0 (2).deb").toStdString());
    EXPECT_FALSE(QFile::exists(pointedAt));
    // Avoiding the name is not enough: what had it must still be there, neither replaced nor
    // removed.
    EXPECT_TRUE(pipe ? pipe->Intact() : QFileInfo(taken).isSymLink());
    QFile::remove(QString::fromStdString(launches[0].Text));
    // Frees the name, since the next round puts a pipe where the link was.
    QFile::remove(taken);
  }
}

// A disk that fills while the download is written, down to its last buffered bytes: nothing
// cut short reaches the desktop, nothing of it stays behind, and the user is told.
TEST_F(Updater, ADownloadThatCannotBeWrittenWholeIsDeletedAndSaidSo) {
  const std::string payload = Payload(300 * 1024);
  Server().Serve("Plumaro-1.10.0.deb", payload);
  Server().Serve("versions.xml", FeedXml({{"1.10.0", Server().URL("/Plumaro-1.10.0.deb"),
                                           static_cast<int64_t>(payload.size()), signer_.Sign(payload)}}));
  // How many bytes do not fit. With 1, the limit is 307199 of 307200 bytes and only the last one
  // fails; with 100 KiB it is 204800, and writing fails well before the end.
  for (const rlim_t missing : {rlim_t{1}, rlim_t{4096}, rlim_t{16 * 1024 - 1}, rlim_t{100 * 1024}}) {
    SCOPED_TRACE(missing);
    Script().Reset();
    SUUpdaterZRK updater;
    updater.checkForUpdates();
    WaitUntilIdle(updater);
    ASSERT_EQ(ShownUpdaterPage(), "available");
    {
      // The limit has its own block so that it covers the download alone: the check before it and
      // the work after it run without it.
      FileSizeLimit full(payload.size() - missing);
      Click("Download");
      WaitUntilIdle(updater);
    }
    EXPECT_TRUE(Script().CallsOf("Launch").empty());
    EXPECT_TRUE(DownloadedFiles().empty());
    EXPECT_EQ(ShownUpdaterPage(), "failed");
    EXPECT_NE(ShownText().find("could not be written"), std::string::npos) << ShownText();
    EXPECT_NE(ShownText().find("deleted"), std::string::npos) << ShownText();
  }
}

// Transient for the window the check was asked from, the updater's window stays above it when
// the user clicks there.
TEST_F(Updater, TheWindowIsTransientForTheWindowItIsShownOver) {
  QWidget main;
  main.show();
  main.activateWindow();
  // checkForUpdates is not told which window it is called from, so this one has to be the active
  // window before the check starts.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main, PatienceMs(std::chrono::seconds(1))));
  SUUpdaterZRK updater;
  updater.checkForUpdates();
  WaitUntilIdle(updater);
  QWidget* window = ShownUpdaterWindow();
  // The transient parent is kept by the QWindow behind the widget, so that has to exist before it
  // can be asked.
  ASSERT_TRUE(window && window->windowHandle());
  EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle());
}

TEST_F(Updater, TheWindowsSpeakTheLanguageChosen) {
  // Language 1 gives French texts; the fixture sets 0, under which the other tests look for
  // English ones.
  SUUpdaterZRK::SetLanguage(1);
  // The same as the newest version in the default feed, which leads to the page saying that the
  // program is up to date.
  SUUpdaterZRK::Settings().CurrentVersion = "1.10.0";
  SUUpdaterZRK updater;
  updater.checkForUpdates();
  WaitUntilIdle(updater);
  EXPECT_NE(ShownText().find("est à jour"), std::string::npos) << ShownText();
  EXPECT_EQ(ShownUpdaterWindow()->windowTitle().toStdString(), "Mise à jour du logiciel");
}
