// A start-up that runs out of memory, for an interface picture within the program's budget or in
// an allocation of Qt's, as the program starts: in a child process, started as RunFrameworkProgram
// starts it, with a document named or none. The user is told with the not-enough-memory message in
// the user's language, naming the document, and the program ends with exit code 1; never the
// general error of an exception, never a crash.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Application.h"
#include "ChildCase.h"
#include "FailingAllocation.h"
#include "MemoryHeadroom.h"
#include "RuntimeException.h"
#include "ScriptedServices.h"
#include "Startup.h"

namespace {
// Set in the child: its arguments are the system's language, the memory left to pictures in
// bytes, the document named at start, if any, and which message box fails for want of memory,
// as Qt fails when an allocation of its own fails: "none", "not-enough-memory" (the box that
// says so) or "first" (the first box of the start-up, the not-enough-memory box then shows).
constexpr char kStartShortOfMemory[] = "PLUMARO_TEST_START_SHORT_OF_MEMORY";

// Marks the lines of the child's standard error that tell what was shown.
constexpr char kShown[] = "shown: ";

// The exit code of a program that went on to wait for the user.
constexpr int kWentOn = 2;

// The child's side: the start-up with its message box answered OK; every dialog shown goes to
// the standard error, one line each. A program that goes on to its event loop quits at once.
int StartShortOfMemory(const QStringList& arguments) {
  Script().Language = arguments.at(0).toStdString();
  const auto fails = [] { throw std::bad_alloc(); };
  if (arguments.at(3) == "first") Script().ExpectMsgBox(MsgBoxAnswer::OK, fails);
  if (arguments.at(3) == "not-enough-memory")
    Script().ExpectMsgBox(MsgBoxAnswer::OK, fails);
  else
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
  std::vector<std::string> documents;
  if (!arguments.at(2).isEmpty()) documents.push_back(arguments.at(2).toStdString());
  CapPictureMemoryForTesting(arguments.at(1).toLongLong());
  QTimer::singleShot(0, [] { Deref(getAppObject()).Quit(kWentOn); });
  const int code = RunProgram(_Startup, documents, _ReleaseAppInstance);
  for (const ScriptedServices::Call& call : Script().Calls())
    std::fprintf(stderr, "%s%s: %s: %s\n", kShown, call.Function.c_str(), call.Title.c_str(), call.Text.c_str());
  return code;
}

[[maybe_unused]] const bool startShortOfMemoryChild = RegisterChildCase(
    kStartShortOfMemory, [](const QStringList& arguments) { return StartShortOfMemory(arguments); });

std::vector<std::string> ShownBy(const ChildOutcome& child) {
  std::vector<std::string> shown;
  for (const QString& line : QString::fromStdString(child.Said).split('\n'))
    if (line.startsWith(kShown)) shown.push_back(line.mid(static_cast<qsizetype>(std::strlen(kShown))).toStdString());
  return shown;
}

struct ResourcePicture {
  const char* name;
  QSize size;
  const char* format;
};

// A resources folder holding only the pictures given, drawn at their sizes; the other
// interface pictures are missing, which the program goes on without.
bool WriteResources(const QString& folder, const std::vector<ResourcePicture>& pictures) {
  for (const ResourcePicture& picture : pictures) {
    QImage image(picture.size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(QDir(folder).filePath(picture.name), picture.format)) return false;
  }
  return true;
}

// A version-3 preferences file that keeps the language given, not the system's.
bool WritePreferences(const QString& configuration, const char* langage) {
  if (!QDir(configuration).mkpath("Tesselwick")) return false;
  QFile file(QDir(configuration).filePath("Tesselwick/MacPrefsPlumaro.txt"));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const std::string lines = std::string("PrefsVersion\n3\nRef Length\n135.00000\nUnits\n0\nLangage\n") + langage +
                            "\nOrientation\n1\nOld MW position\n20\n0\nNbrRecents\n0\n-1\nCheckAtStart\nfalse\n0\n";
  return file.write(lines.data(), static_cast<qint64>(lines.size())) == static_cast<qint64>(lines.size());
}

// Set in the child: its argument is how many allocations of the start-up's succeed before one
// fails, or "count", which makes none fail and tells how many the start-up makes.
constexpr char kStartWithFailingAllocation[] = "PLUMARO_TEST_START_WITH_FAILING_ALLOCATION";
constexpr char kCounted[] = "allocations: ";

int StartWithFailingAllocation(const QStringList& arguments) {
  const bool counting = arguments.at(0) == "count";
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  QTimer::singleShot(0, [] { Deref(getAppObject()).Quit(kWentOn); });
  const int code = RunProgram(
      [&] {
        const FailingAllocation failing(counting ? -1 : arguments.at(0).toLongLong());
        _Startup();
        if (counting) std::fprintf(stderr, "%s%lld\n", kCounted, static_cast<long long>(failing.Counted()));
      },
      {}, _ReleaseAppInstance);
  for (const ScriptedServices::Call& call : Script().Calls())
    std::fprintf(stderr, "%s%s: %s: %s\n", kShown, call.Function.c_str(), call.Title.c_str(), call.Text.c_str());
  return code;
}

[[maybe_unused]] const bool startWithFailingAllocationChild = RegisterChildCase(
    kStartWithFailingAllocation, [](const QStringList& arguments) { return StartWithFailingAllocation(arguments); });

TEST(StartShortOfMemory, SaysSoInTheUsersLanguageNamingTheDocumentAndEnds) {
  constexpr int64_t kMegabyte = int64_t{1} << 20;
  struct Case {
    const char* name;
    const std::vector<ResourcePicture>& resources;
    int64_t pictureMemory;
    const char* systemLanguage;
    const char* storedLangage;  // nil: no preferences file
    bool withDocument;
    const char* boxThatFails;
    std::vector<std::string> said;
    const char* toStandardError;  // nil: nothing expected there
    const char* updater = "";     // the update library's path, when it is not the built one
  };
  // A transparency pattern the size of a screen: the main window needs more than 8 MB to decode it.
  const std::vector<ResourcePicture> noPictures;
  const std::vector<ResourcePicture> pattern = {{"Transparent.bmp", QSize(1600, 1000), "BMP"}};
  const std::vector<ResourcePicture> splashPicture = {{"A Dog.jpg", QSize(600, 300), "JPEG"}};
  // The French start screen fits, the German one does not.
  const std::vector<ResourcePicture> startScreens = {{"PictStartScreenFR.jpg", QSize(640, 400), "JPEG"},
                                                     {"PictStartScreenDE.jpg", QSize(1200, 1000), "JPEG"}};
  const Case cases[] = {
      {"main window", pattern, 8 * kMegabyte, "en_US", nullptr, false, "none", {"MsgBox: Error: Out of memory."}, nullptr},
      {"main window, a document named", pattern, 8 * kMegabyte, "fr_FR", nullptr, true, "none",
       {"MsgBox: Erreur: Mémoire insuffisante. Fichier: Harbour.qorv"}, nullptr},
      {"splash picture, before a language is applied", splashPicture, 2 * kMegabyte, "de_DE", nullptr, true, "none",
       {"MsgBox: Fehler: Nicht genügend Speicher. Dateï: Harbour.qorv"}, nullptr},
      {"start screen of the language the preferences keep", startScreens, 6 * kMegabyte, "fr_FR", "2", false, "none",
       {"MsgBox: Fehler: Nicht genügend Speicher."}, nullptr},
      // No second box is tried, which Qt, once short of memory for one, may not survive.
      {"main window, no memory left for the message box", pattern, 8 * kMegabyte, "en_US", nullptr, true,
       "not-enough-memory", {"MsgBox: Error: Out of memory. File: Harbour.qorv"}, "Out of memory. File: Harbour.qorv\n"},
      // Qt's failed allocation, not the program's budget: the update library is missing, and the
      // box that says so fails.
      {"the box of a missing update library", noPictures, 64 * kMegabyte, "en_US", nullptr, true, "first",
       {"MsgBox: : Initialising the update framework PlumaroUpdater failed.",
        "MsgBox: Error: Out of memory. File: Harbour.qorv"},
       nullptr, "missing/PlumaroUpdater.so"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString configuration = folder.filePath("configuration");
    environment.insert("XDG_CONFIG_HOME", configuration);
    ASSERT_TRUE(!c.storedLangage || WritePreferences(configuration, c.storedLangage));
    ASSERT_TRUE(QDir(folder.path()).mkdir("resources"));
    ASSERT_TRUE(WriteResources(folder.filePath("resources"), c.resources));
    environment.insert("PLUMARO_RESOURCES", folder.filePath("resources"));
    if (*c.updater) environment.insert("PLUMARO_UPDATER", folder.filePath(c.updater));
    // Never opened: the program ends before it gets to it.
    const QString document = c.withDocument ? folder.filePath("Harbour.qorv") : QString();
    ASSERT_TRUE(!c.withDocument || QFile(document).open(QIODevice::WriteOnly));

    const ChildOutcome child =
        RunChildCase(kStartShortOfMemory,
                     {c.systemLanguage, QString::number(c.pictureMemory), document, c.boxThatFails},
                     environment);
    ASSERT_TRUE(child.Finished) << "still running";
    ASSERT_EQ(child.Status, QProcess::NormalExit) << child.Said;
    EXPECT_EQ(child.Code, 1) << child.Said;
    EXPECT_EQ(ShownBy(child), c.said) << child.Said;
    if (c.toStandardError) {
      EXPECT_NE(child.Said.find(c.toStandardError), std::string::npos) << child.Said;
    }
  }
}
// An allocation that fails while the main window is made, as Qt's fail when its fonts are measured
// for the menus: the start-up makes the main window last, and its last allocations are the texts
// of the window's language.
TEST(StartShortOfMemory, AFailedAllocationOfTheMainWindowSaysSoAndEnds) {
  const ChildOutcome counting = RunChildCase(kStartWithFailingAllocation, {"count"});
  ASSERT_TRUE(counting.Finished) << "still running";
  const auto at = counting.Said.find(kCounted);
  ASSERT_NE(at, std::string::npos) << counting.Said;
  const long long made = std::stoll(counting.Said.substr(at + std::strlen(kCounted)));
  constexpr long long kLastOnes = 50;
  ASSERT_GT(made, kLastOnes);

  const ChildOutcome child = RunChildCase(kStartWithFailingAllocation, {QString::number(made - kLastOnes)});
  ASSERT_TRUE(child.Finished) << "still running";
  ASSERT_EQ(child.Status, QProcess::NormalExit) << child.Said;
  EXPECT_EQ(child.Code, 1) << child.Said;
  EXPECT_EQ(ShownBy(child), std::vector<std::string>{"MsgBox: Error: Out of memory."}) << child.Said;
}
}  // namespace
