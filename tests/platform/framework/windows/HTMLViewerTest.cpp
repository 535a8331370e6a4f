/*
 * Drives an HTMLViewer inside a real window and checks what it shows and which events it raises.
 * The fixture's tests share one local HTTPS server, started once for the suite, while a fresh
 * window and viewer are made for each test. A test hooks a Recorder to the viewer, calls LoadURL,
 * runs the Qt event loop until IsLoading turns false and then compares the recorded lines. The
 * last test does without the server and loads a page from a folder on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <QImage>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "HTMLViewer.h"
#include "LocalHttpsServer.h"
#include "Patience.h"
#include "TextsLikeMarkup.h"
#include "Window.h"

namespace {

const std::string kPage =
    "<html><head><title>Release notes</title></head><body><p>Faster <b>drawing</b>.</p>"
    "<img src=\"https://127.0.0.1:1/never.png\"></body></html>";

// What a viewer raised, as short lines.
struct Recorder {
  // Completion, title and error events share one list, so a comparison checks their order as well
  // as their number.
  std::vector<std::string> Lines;
  // Kept apart from Lines because the number of progress reports is left open: the tests look for
  // -1 and at the last value.
  std::vector<int32_t> Percents;
  // The handlers capture this, so the recorder has to stay at its address until the load it
  // watches has ended.
  explicit Recorder(HTMLViewer& viewer) {
    viewer.DocumentComplete = [this](const std::string& url) { Lines.push_back("complete " + url); };
    viewer.TitleChanged = [this](const std::string& title) { Lines.push_back("title " + title); };
    // The number is reduced to whether it is non-zero, so "error 1" can be expected for different
    // kinds of failure.
    viewer.Error = [this](int32_t number, const std::string&) { Lines.push_back("error " + std::to_string(number != 0)); };
    viewer.DocumentProgressChanged = [this](const std::string&, int32_t percent) { Percents.push_back(percent); };
  }
};

class HTMLViewerLoads : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    server_ = new LocalHttpsServer;
    // The test's own certificate is trusted in this process only.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Added to a copy of the default configuration, so the authorities already there stay. Qt
    // applies the default to new connections, hence this comes before the first load.
    ssl.addCaCertificates(QString::fromStdString(server_->CertificateFile()));
    QSslConfiguration::setDefaultConfiguration(ssl);
    server_->Serve("notes.html", kPage);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a server without a port is
    // reported here and not as a failed load.
    ASSERT_NE(server_->Port(), 0);
    window_.Show();
  }

  // Waiting through qWaitFor keeps the event loop running, which the load needs to make progress.
  // On a timeout the assertion leaves only this helper; the calling test goes on.
  void WaitUntilLoaded() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer_.IsLoading(); }, PatienceMs(std::chrono::seconds(2))));
  }

  static inline LocalHttpsServer* server_ = nullptr;
  Window window_;
  // Must be declared after window_: members are initialized in order of declaration, and this one
  // calls AddControl on it.
  HTMLViewer& viewer_ = window_.AddControl<HTMLViewer>("HTMLViewer1");
};

}  // namespace

TEST_F(HTMLViewerLoads, APageRaisesProgressTitleAndCompletion) {
  std::string text;
  for (int line = 0; line < 2000; ++line) text += "Line " + std::to_string(line) + " of the notes.\n";
  server_->Serve("notes.txt", text);
  struct Case {
    const char* what;
    std::string path;
    bool sizeKnown;
    std::string title;  // empty: no change of title
    std::string shows;
  } cases[] = {
      {"a page of known size", "/notes.html", true, "title Release notes", "Faster drawing."},
      {"the same page again", "/notes.html", true, "", "Faster drawing."},
      {"a text of unknown size, without title", "/notes.txt?nolength", false, "title ", "Line 1999 of the notes."},
  };
  // One viewer serves the cases in turn, so their order matters: the second finds its title
  // already set and reports no change, the third replaces it with an empty one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder events(viewer_);
    const std::string url = server_->URL(c.path);
    viewer_.LoadURL(url);
    EXPECT_TRUE(viewer_.IsLoading());
    WaitUntilLoaded();
    // Until the end the size of a page sent without one is unknown; at the end it is known.
    ASSERT_FALSE(events.Percents.empty());
    // A progress of -1 stands for an unknown size: it must be absent when the size is known and
    // occur at least once when it is not.
    EXPECT_EQ(std::count(events.Percents.begin(), events.Percents.end(), -1) > 0, !c.sizeKnown);
    EXPECT_EQ(events.Percents.back(), 100);
    std::vector<std::string> expected{"complete " + url};
    if (!c.title.empty()) expected.insert(expected.begin(), c.title);
    EXPECT_EQ(events.Lines, expected);
    EXPECT_NE(viewer_.PlainText().find(c.shows), std::string::npos);
  }
  EXPECT_EQ(server_->Requests().size(), 3u) << "the page's picture is not fetched";
}

TEST_F(HTMLViewerLoads, AFailedLoadRaisesAnError) {
  QTemporaryDir folder;
  for (const std::string& url : {"file://" + folder.filePath("missing.html").toStdString(), server_->URL("/missing.html"),
                                 std::string("")}) {
    Recorder events(viewer_);
    viewer_.LoadURL(url);
    WaitUntilLoaded();
    // Comparing the whole list also rules out a second error, a title or a completion after the
    // failure.
    EXPECT_EQ(events.Lines, std::vector<std::string>{"error 1"}) << url;
  }
}

TEST_F(HTMLViewerLoads, HidingTheWindowStopsTheLoad) {
  Recorder events(viewer_);
  viewer_.LoadURL(server_->URL("/slow/notes.html"));
  ASSERT_TRUE(viewer_.IsLoading());
  window_.Hide();
  EXPECT_FALSE(viewer_.IsLoading());
  // Gives an event that is still queued 200 ms to arrive; without this the empty list would prove
  // little.
  QTest::qWait(200);
  EXPECT_TRUE(events.Lines.empty());
}

// A page may name files of this machine as its pictures, style sheets and backgrounds, and
// link to others: the viewer shows the page and reads none of them, a pipe that nobody
// writes included, and a click on a link loads nothing into it.
TEST(HTMLViewerPage, ReadsNothingThePageNamesAndFollowsNoLink) {
  const TextsLikeMarkup texts;  // a red picture and a pipe in a folder of the test's
  const std::string folder = texts.Folder();
  const std::string page = folder + "/notes.html";
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the page before LoadURL opens it.
  std::ofstream(page) << "<html><head><link rel=\"stylesheet\" href=\"silent.fifo\">"
                         "<style>@import url(" << folder << "/silent.fifo);</style></head>"
                         "<body background=\"silent.fifo\"><p>Faster drawing.</p>"
                         "<img src=\"red.png\"><img src=\"" << folder << "/red.png\"><img src=\"file://" << folder << "/red.png\">"
                         "<img src=\"" << folder << "/silent.fifo\" width=\"10\"><a href=\"red.png\">more</a></body></html>";
  Window window;
  HTMLViewer& viewer = window.AddControl<HTMLViewer>("HTMLViewer1");
  viewer.SetWidth(300);
  viewer.SetHeight(200);
  window.Show();
  viewer.LoadURL("file://" + page);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer.IsLoading(); }, PatienceMs(std::chrono::seconds(2))));
  EXPECT_NE(viewer.PlainText().find("Faster drawing."), std::string::npos);
  // In RGB32 a pixel reads back with full alpha, as qRgb makes it, so the two can be compared
  // directly below.
  const QImage shown = viewer.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int red = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) red += shown.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_EQ(red, 0) << "the picture was read";
  EXPECT_FALSE(texts.PipeOpened());

  // Emitting the signal stands in for a click, so the test need not find where the link was drawn.
  emit static_cast<QTextBrowser*>(viewer.Widget())->anchorClicked(QUrl("red.png"));
  EXPECT_FALSE(viewer.IsLoading()) << "the link was followed";
}
