// PDF documents are opened and drawn by a helper process: one that dies, never answers or
// answers nonsense is killed and reaped within its deadline, and the document says it failed
// instead of offering a blank page. What the helper hands over is checked as a file's bytes
// are, and no file it hands over stays open.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CGContext.h"
#include "CGPDFDocument.h"
#include "Patience.h"
#include "PictureFixtures.h"
#include "QuitSignalFifo.h"

using namespace PictureFixtures;
using namespace std::chrono_literals;

namespace {

constexpr QRgb kWhite = 0xffffffff, kRed = 0xffff0000;
// A deadline that a helper answering at once keeps on a slow, busy machine.
const std::chrono::milliseconds kAnswerTime = Patience(500ms);
// The deadline of a helper that is to fail whatever the machine's speed: it never answers, or
// works on a file the PDF library loops on.
constexpr std::chrono::milliseconds kNoAnswer = 1s;

// A helper in Python that runs its first step at once and each next one when a request comes,
// then waits. The steps may `say(line, files)` with files made by `page(size, sealed)` (a
// memory file) or `plain(size)` (a plain file).
const char* const kPythonHelper = R"(import fcntl, os, socket, sys, tempfile, time
s = socket.socket(fileno=1)
def page(size=800, sealed=True):
    f = os.memfd_create("page", os.MFD_ALLOW_SEALING)
    os.ftruncate(f, size)
    if sealed:
        fcntl.fcntl(f, 1033, 15)  # F_ADD_SEALS, all four seals
    return f
def plain(size=800):
    f = os.open(tempfile.gettempdir(), os.O_TMPFILE | os.O_RDWR)
    os.ftruncate(f, size)
    return f
def say(line, files=[]):
    socket.send_fds(s, [line.encode() + b"\n"], files) if files else s.sendall(line.encode() + b"\n")
exec(sys.argv[1])
for step in sys.argv[2:]:
    if not sys.stdin.readline():
        sys.exit(0)
    exec(step)
time.sleep(60)
)";

class PdfHelperTest : public ::testing::Test {
protected:
  void SetUp() override { WritePdf(folder.Path("red.pdf"), {{QSizeF(20, 10), Qt::red}}); }
  void TearDown() override {
    SetPdfHelperLimits({});
    SetPdfHelperQuitSignal(-1);
  }

  // Helpers are `program`, with that deadline for opening and for each answer.
  void UseHelper(const std::string& program, std::chrono::milliseconds deadline = kAnswerTime) {
    SetPdfHelperLimits({program, deadline, deadline});
  }
  // A helper that notes its process number, then runs `script`.
  std::string ScriptedHelper(const std::string& script) {
    const std::string path = folder.Path("helper.sh");
    std::ofstream(path) << "#!/bin/sh\necho $$ > '" << folder.Path("pid") << "'\n" << script << "\n";
    QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // The script of the Python helper taking these steps (kPythonHelper), which hold no single
  // quote.
  std::string PythonHelper(const std::vector<std::string>& steps) {
    const std::string path = folder.Path("helper.py");
    std::ofstream(path) << kPythonHelper;
    // Debian's interpreter, which the test set-up installs, started as it is: a wrapper that a
    // version manager puts first on the path can take seconds to start on a busy machine, past
    // the helper's deadline.
    std::string script = "exec /usr/bin/python3 '" + path + "'";
    for (const std::string& step : steps) script += " '" + step + "'";
    return script;
  }
  // The number the helper noted.
  pid_t HelperProcess() {
    pid_t pid = 0;
    std::ifstream(folder.Path("pid")) >> pid;
    return pid;
  }
  // The helper that noted its number is gone: killed and reaped, no zombie left.
  bool HelperIsGone() {
    const pid_t pid = HelperProcess();
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
  }
  // The page drawn into a white image of `size` through a rectangle of `target`.
  QImage Draw(CGPDFDocumentRef document, QSize size, CGSize target) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CGContextRef context = CGContextCreateWithPainter(&painter);
    CGContextDrawPDFDocument(context, CGRect{{0, 0}, target}, document, 1);
    CGContextRelease(context);
    return image;
  }

  Folder folder;
};

// The files this process holds open.
int OpenFiles() {
  const auto files = std::filesystem::directory_iterator("/proc/self/fd");
  return static_cast<int>(std::distance(std::filesystem::begin(files), std::filesystem::end(files)));
}

// The descriptors that the process holds, with what each refers to ("socket:[1234]").
std::map<int, std::string> DescriptorsOf(pid_t pid) {
  std::map<int, std::string> descriptors;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    std::error_code gone;
    descriptors[std::stoi(entry.path().filename())] = std::filesystem::read_symlink(entry.path(), gone).string();
  }
  return descriptors;
}

}  // namespace

// The helper runs the PDF library on untrusted files: it holds its socket, as its input and
// output, and the program's standard error, and nothing else of the program's, neither the quit
// signal's pipe nor a file that the program left open to the processes it starts.
TEST_F(PdfHelperTest, TheHelperHoldsItsSocketAndTheStandardErrorOnly) {
  int quitSignal[2];
  ASSERT_EQ(pipe(quitSignal), 0);
  SetPdfHelperQuitSignal(quitSignal[0]);
  const int inheritable = open("/dev/null", O_RDONLY);
  ASSERT_GE(inheritable, 0);
  // The greeting comes from the process whose descriptors are looked at, which has nothing of
  // the script's left open and then only waits, opening nothing.
  UseHelper(ScriptedHelper("exec sh -c 'echo pages 1; read request'"));
  const CGPDFDocumentOpening opening = CGPDFDocumentOpen(folder.Path("red.pdf").c_str());
  ASSERT_TRUE(opening.document);
  const std::map<int, std::string> held = DescriptorsOf(HelperProcess());
  CGPDFDocumentRelease(opening.document);
  for (const int descriptor : {quitSignal[0], quitSignal[1], inheritable}) close(descriptor);

  std::vector<int> numbers;
  for (const auto& [number, target] : held) numbers.push_back(number);
  EXPECT_EQ(numbers, (std::vector<int>{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}));
  EXPECT_TRUE(held.at(STDIN_FILENO).starts_with("socket:"));
  EXPECT_EQ(held.at(STDOUT_FILENO), held.at(STDIN_FILENO));
  EXPECT_EQ(held.at(STDERR_FILENO), std::filesystem::read_symlink("/proc/self/fd/2").string());
}

TEST_F(PdfHelperTest, AHelperThatFailsWhileOpeningLeavesNoDocument) {
  const std::pair<const char*, const char*> cases[] = {
      {"dies", "exit 3"},
      {"never answers", "exec sleep 60"},
      {"answers nonsense", "echo hello; exec sleep 60"},
      {"claims more pages than are offered", "echo pages 70000; exec sleep 60"},
  };
  for (const auto& [what, script] : cases) {
    SCOPED_TRACE(what);
    UseHelper(ScriptedHelper(script), kNoAnswer);
    const CGPDFDocumentOpening opening = CGPDFDocumentOpen(folder.Path("red.pdf").c_str());
    EXPECT_FALSE(opening.document);
    EXPECT_TRUE(opening.failed);
    EXPECT_FALSE(opening.interrupted);
    EXPECT_TRUE(HelperIsGone());
  }
}

TEST_F(PdfHelperTest, AHelperThatFailsWhileDrawingLeavesThePageUndrawnAndTheDocumentFailed) {
  const std::string opened = "echo pages 1; read request; echo box 0 0 20 10; read request; ";
  // The pixels of the page handed over in the file that `file` makes.
  const auto handsOver = [this](const std::string& file) {
    return PythonHelper({"say(\"pages 1\")", "say(\"box 0 0 20 10\")", "say(\"pixels 20 10 4 80\", [" + file + "])"});
  };
  const std::pair<const char*, std::string> cases[] = {
      {"hands over pixels that could shrink under the program", handsOver("page(800, False)")},
      {"hands over fewer pixels than the page has", handsOver("page(400)")},
      {"hands over a plain file, which takes no seals", handsOver("plain()")},
      {"dies", opened + "exit 3"},
      {"never answers", opened + "exec sleep 60"},
      {"answers pixels without their file", opened + "echo pixels 20 10 4 80; exec sleep 60"},
      {"sends a size not asked for", opened + "echo pixels 4000 4000 4 16000; exec sleep 60"},
  };
  for (const auto& [what, script] : cases) {
    SCOPED_TRACE(what);
    UseHelper(ScriptedHelper(script));
    const CGPDFDocumentRef document = CGPDFDocumentCreateWithPath(folder.Path("red.pdf").c_str());
    ASSERT_TRUE(document);
    EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), 1);
    EXPECT_EQ(CGPDFDocumentGetCropBox(document, 1).size.width, 20);
    EXPECT_FALSE(CGPDFDocumentHasFailed(document));
    EXPECT_EQ(Draw(document, QSize(20, 10), CGSize{20, 10}).pixel(10, 5), kWhite);
    EXPECT_TRUE(CGPDFDocumentHasFailed(document));
    EXPECT_FALSE(CGPDFDocumentWasInterrupted(document));
    EXPECT_TRUE(HelperIsGone());
    CGPDFDocumentRelease(document);
  }
}

// Only the pixels of a drawn page come with a file, and with one.
TEST_F(PdfHelperTest, AnAnswerWithAnotherNumberOfFilesIsNonsenseAndLeavesNoFileOpen) {
  enum class Nonsense { Greeting, Box, Pixels };
  struct Case {
    const char* what;
    Nonsense answer;
    std::vector<std::string> steps;
  };
  const std::string greets = "say(\"pages 1\")", box = "say(\"box 0 0 20 10\")";
  const Case cases[] = {
      {"greets with a file", Nonsense::Greeting, {"say(\"pages 1\", [page()])"}},
      {"answers a box with a file", Nonsense::Box, {greets, "say(\"box 0 0 20 10\", [page()])"}},
      {"answers a box with two files", Nonsense::Box, {greets, "say(\"box 0 0 20 10\", [page(), page()])"}},
      {"answers pixels with two files", Nonsense::Pixels, {greets, box, "say(\"pixels 20 10 4 80\", [page(), page()])"}},
      {"answers pixels with more files than are read", Nonsense::Pixels,
       {greets, box, "say(\"pixels 20 10 4 80\", [page(), page(), page()])"}},
      {"answers pixels with a file in each of two parts", Nonsense::Pixels,
       {greets, box, "socket.send_fds(s, [b\"pixels 20\"], [page()]); socket.send_fds(s, [b\" 10 4 80\\n\"], [page()])"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = OpenFiles();
    UseHelper(ScriptedHelper(PythonHelper(c.steps)));
    const CGPDFDocumentOpening opening = CGPDFDocumentOpen(folder.Path("red.pdf").c_str());
    if (c.answer == Nonsense::Greeting) {
      EXPECT_FALSE(opening.document);
      EXPECT_TRUE(opening.failed);
    } else {
      ASSERT_TRUE(opening.document);
      CGPDFDocumentFinishOpening(opening.document);
      const CGRect box = CGPDFDocumentGetCropBox(opening.document, 1);
      if (c.answer == Nonsense::Pixels) {
        EXPECT_EQ(box.size.width, 20);
        EXPECT_EQ(Draw(opening.document, QSize(20, 10), CGSize{20, 10}).pixel(10, 5), kWhite);
      }
      EXPECT_TRUE(CGPDFDocumentHasFailed(opening.document));
      CGPDFDocumentRelease(opening.document);
    }
    EXPECT_TRUE(HelperIsGone());
    EXPECT_EQ(OpenFiles(), before);
  }
}

// Opening a file lasts until its opener says it is open, the pages it looks at meanwhile
// included: a helper that answers each of them within its deadline cannot make it last longer.
TEST_F(PdfHelperTest, OpeningHasOneDeadlineForEverythingAskedUntilTheFileIsOpened) {
  // Each box comes 0.8 s after it is asked for: three of them come 2.4 s after the opening at
  // the earliest, whatever the machine.
  SetPdfHelperLimits({ScriptedHelper("echo pages 3; while read request; do sleep 0.8; echo box 0 0 20 10; done"), 2s, Patience(6s)});
  for (const bool opened : {false, true}) {
    SCOPED_TRACE(opened ? "asked once the file is opened" : "asked while the file is opened");
    const CGPDFDocumentOpening opening = CGPDFDocumentOpen(folder.Path("red.pdf").c_str());
    ASSERT_TRUE(opening.document);
    if (opened) CGPDFDocumentFinishOpening(opening.document);
    for (int page = 1; page <= 3; ++page) CGPDFDocumentGetCropBox(opening.document, page);
    EXPECT_EQ(CGPDFDocumentHasFailed(opening.document), !opened);
    EXPECT_EQ(CGPDFDocumentGetCropBox(opening.document, 1).size.width, opened ? 20 : 0);
    CGPDFDocumentRelease(opening.document);
  }
}

// A quit signal arriving while the program waits for a helper ends the wait at once, whatever is
// left of the deadline, and the document says that the quit request broke it off.
TEST_F(PdfHelperTest, AQuitSignalEndsTheWaitForAHelper) {
  int quitSignal[2];
  ASSERT_EQ(pipe(quitSignal), 0);
  SetPdfHelperQuitSignal(quitSignal[0]);
  const std::pair<const char*, std::string> cases[] = {
      {"while opening", "exec sleep 600"},
      {"while drawing", "echo pages 1; exec sleep 600"},
  };
  for (const auto& [what, script] : cases) {
    SCOPED_TRACE(what);
    SetPdfHelperLimits({ScriptedHelper(script), Patience(12s), Patience(12s)});
    std::thread signal([&] {
      std::this_thread::sleep_for(200ms);
      const char byte = 1;
      EXPECT_EQ(write(quitSignal[1], &byte, 1), 1);
    });
    const auto start = std::chrono::steady_clock::now();
    const CGPDFDocumentOpening opening = CGPDFDocumentOpen(folder.Path("red.pdf").c_str());
    if (opening.document) {
      CGPDFDocumentFinishOpening(opening.document);
      EXPECT_EQ(Draw(opening.document, QSize(20, 10), CGSize{20, 10}).pixel(10, 5), kWhite);
      EXPECT_TRUE(CGPDFDocumentHasFailed(opening.document));
      EXPECT_TRUE(CGPDFDocumentWasInterrupted(opening.document));
      CGPDFDocumentRelease(opening.document);
    } else {
      EXPECT_TRUE(opening.interrupted);
      EXPECT_FALSE(opening.failed);
    }
    signal.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, Patience(6s));
    EXPECT_TRUE(HelperIsGone());
    char byte = 0;
    ASSERT_EQ(read(quitSignal[0], &byte, 1), 1);
  }
  close(quitSignal[0]);
  close(quitSignal[1]);
}

// A request to quit stops a document's helper until the request has been taken without the
// program ending: the quit was cancelled, and what the document is asked next starts a helper
// on the same file again, which measures and draws as the first did. While the request waits,
// the helper stays stopped.
TEST_F(PdfHelperTest, AHelperThatAQuitStoppedStartsAgainOnceTheQuitIsTaken) {
  WritePdf(folder.Path("two.pdf"), {{QSizeF(20, 10), Qt::red}, {QSizeF(30, 40), Qt::blue}});
  int quitSignal[2];
  ASSERT_EQ(pipe(quitSignal), 0);
  SetPdfHelperQuitSignal(quitSignal[0]);
  // Time enough to open the file and draw its page on a slow, busy machine.
  SetPdfHelperLimits({"", Patience(6s), Patience(6s)});
  const std::pair<const char*, std::function<bool(CGPDFDocumentRef)>> requests[] = {
      {"measuring a page", [](CGPDFDocumentRef document) { return CGPDFDocumentGetCropBox(document, 2).size.height == 40; }},
      {"drawing a page",
       [this](CGPDFDocumentRef document) { return Draw(document, QSize(20, 10), CGSize{20, 10}).pixel(10, 5) == kRed; }},
  };
  for (const auto& [what, works] : requests) {
    SCOPED_TRACE(what);
    const CGPDFDocumentRef document = CGPDFDocumentCreateWithPath(folder.Path("two.pdf").c_str());
    ASSERT_TRUE(document);
    // Waiting when the helper's answer is: the wait ends on it.
    const char byte = 1;
    ASSERT_EQ(write(quitSignal[1], &byte, 1), 1);
    for (const char* when : {"asked as the request comes", "asked again while it waits"}) {
      SCOPED_TRACE(when);
      EXPECT_FALSE(works(document));
      EXPECT_TRUE(CGPDFDocumentHasFailed(document));
      EXPECT_TRUE(CGPDFDocumentWasInterrupted(document));
    }
    char taken = 0;
    ASSERT_EQ(read(quitSignal[0], &taken, 1), 1);
    EXPECT_TRUE(works(document));
    EXPECT_FALSE(CGPDFDocumentHasFailed(document));
    EXPECT_FALSE(CGPDFDocumentWasInterrupted(document));
    EXPECT_EQ(CGPDFDocumentGetCropBox(document, 1).size.width, 20);
    CGPDFDocumentRelease(document);
  }
  close(quitSignal[0]);
  close(quitSignal[1]);
}

// A helper is started again only on the file that was opened, greeting as it did then: a file
// changed, replaced or gone since, or a helper that tells another number of pages, leaves the
// document failed, no longer interrupted; a file changed, replaced or gone says so. A file
// rewritten where it lies at its size with its modification time put back is changed too. A
// helper stopped by another request to quit while it starts again is started again once that
// one is taken too.
TEST_F(PdfHelperTest, AHelperIsStartedAgainOnlyOnTheFileThatWasOpened) {
  const std::string pdf = folder.Path("two.pdf");
  QuitSignalFifo quit(folder.Path("quit"));
  SetPdfHelperQuitSignal(quit.Descriptor());
  const std::string stopped = quit.SendCommand() + "; exec sleep 600";
  const auto helpersStarted = [&] {
    std::ifstream runs(folder.Path("runs"));
    return std::count(std::istreambuf_iterator<char>(runs), {}, '\n');
  };
  const auto answers = [](int pages) {
    return "echo pages " + std::to_string(pages) + "; while read request; do echo box 0 0 20 10; done";
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    // What the helper does when started again, the first time and then.
    std::string again, then;
    bool works;
    bool changed = false;
  };
  const Case cases[] = {
      {"the file as it was", [] {}, answers(2), answers(2), true},
      {"the file written to", [&] { std::ofstream(pdf, std::ios::app) << "\n"; }, answers(2), answers(2), false, true},
      {"the file rewritten in place, its size and times put back",
       [&] {
         std::ifstream in(pdf, std::ios::binary);
         OverwriteKeepingTimes(pdf, std::string(std::istreambuf_iterator<char>(in), {}));
       },
       answers(2), answers(2), false, true},
      {"the file replaced",
       [&] {
         WritePdf(folder.Path("other.pdf"), {{QSizeF(20, 10), Qt::red}, {QSizeF(30, 40), Qt::blue}});
         std::filesystem::rename(folder.Path("other.pdf"), pdf);
       },
       answers(2), answers(2), false, true},
      {"the file gone", [&] { std::filesystem::remove(pdf); }, answers(2), answers(2), false, true},
      {"another number of pages told", [] {}, answers(3), answers(3), false},
      {"stopped again while starting again", [] {}, stopped, answers(2), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WritePdf(pdf, {{QSizeF(20, 10), Qt::red}, {QSizeF(30, 40), Qt::blue}});
    std::filesystem::remove(folder.Path("runs"));
    // The first helper is stopped while it measures a page; the next ones run as the case says.
    const std::string script = "echo >> '" + folder.Path("runs") + "'; case $(wc -l < '" + folder.Path("runs") +
                               "') in 1) echo pages 2; read request; " + stopped + ";; 2) " + c.again + ";; *) " + c.then +
                               ";; esac";
    // Deadlines far beyond any test's patience: only a quit request ends a wait.
    SetPdfHelperLimits({ScriptedHelper(script), 3600s, 3600s});
    const CGPDFDocumentRef document = CGPDFDocumentCreateWithPath(pdf.c_str());
    ASSERT_TRUE(document);
    EXPECT_EQ(CGPDFDocumentGetCropBox(document, 1).size.width, 0);
    EXPECT_TRUE(CGPDFDocumentWasInterrupted(document));
    // No helper is started while the request waits.
    EXPECT_EQ(CGPDFDocumentGetCropBox(document, 1).size.width, 0);
    EXPECT_EQ(helpersStarted(), 1);
    EXPECT_TRUE(quit.Take());
    c.change();
    if (c.again == stopped) {
      EXPECT_EQ(CGPDFDocumentGetCropBox(document, 1).size.width, 0);
      EXPECT_TRUE(CGPDFDocumentWasInterrupted(document));
      EXPECT_TRUE(quit.Take());
    }
    EXPECT_EQ(CGPDFDocumentGetCropBox(document, 1).size.width, c.works ? 20 : 0);
    EXPECT_EQ(CGPDFDocumentHasFailed(document), !c.works);
    EXPECT_FALSE(CGPDFDocumentWasInterrupted(document));
    EXPECT_EQ(CGPDFDocumentFileHasChanged(document), c.changed);
    CGPDFDocumentRelease(document);
  }
}

// The file QtPdf loops on, and a page larger than the helper's memory cap lets it draw, with
// time enough to open the file and draw it.
TEST_F(PdfHelperTest, TheRealHelperGivesUpOnALoopingFileAndOnAPageBeyondItsMemory) {
  constexpr std::uint64_t kCap = std::uint64_t{256} << 20;
  SetPdfHelperLimits({"", kNoAnswer, kNoAnswer, kCap});
  WriteLoopingPdf(folder.Path("loops.pdf"));
  const CGPDFDocumentOpening looping = CGPDFDocumentOpen(folder.Path("loops.pdf").c_str());
  EXPECT_FALSE(looping.document);
  EXPECT_TRUE(looping.failed);

  SetPdfHelperLimits({"", Patience(6s), Patience(6s), kCap});
  const CGPDFDocumentRef document = CGPDFDocumentCreateWithPath(folder.Path("red.pdf").c_str());
  ASSERT_TRUE(document);
  EXPECT_EQ(Draw(document, QSize(20, 10), CGSize{20, 10}).pixel(10, 5), kRed);
  EXPECT_EQ(Draw(document, QSize(20, 10), CGSize{10000, 10000}).pixel(10, 5), kWhite);
  EXPECT_TRUE(CGPDFDocumentHasFailed(document));
  CGPDFDocumentRelease(document);
}

// The processes this one started that run `program` (its name as the system keeps it, cut to 15
// characters).
std::vector<pid_t> ChildrenRunning(const std::string& program) {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses of its own.
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == getpid() && line.substr(open + 1, close - open - 1) == program.substr(0, 15))
      children.push_back(static_cast<pid_t>(std::stol(line.substr(0, open))));
  }
  return children;
}

// The desktop asks every process of the session to end (SIGTERM at logout, a `pkill`); the
// program may cancel, and still needs the helper to draw and save its page.
TEST_F(PdfHelperTest, TheRealHelperLeavesQuitSignalsToTheProgram) {
  const CGPDFDocumentRef document = CGPDFDocumentCreateWithPath(folder.Path("red.pdf").c_str());
  ASSERT_TRUE(document);
  const std::vector<pid_t> helpers = ChildrenRunning("plumaro-pdfhelper");
  ASSERT_EQ(helpers.size(), 1u);
  for (const int quitSignal : {SIGTERM, SIGINT, SIGHUP}) ASSERT_EQ(kill(helpers.front(), quitSignal), 0);
  EXPECT_EQ(Draw(document, QSize(20, 10), CGSize{20, 10}).pixel(10, 5), kRed);
  EXPECT_FALSE(CGPDFDocumentHasFailed(document));
  CGPDFDocumentRelease(document);
}

TEST_F(PdfHelperTest, AFileThatIsNoPdfIsNoDocumentAndNoFailure) {
  WriteBytes(folder.Path("fake.pdf"), "%PDF-1.4 and nothing more");
  const CGPDFDocumentOpening opening = CGPDFDocumentOpen(folder.Path("fake.pdf").c_str());
  EXPECT_FALSE(opening.document);
  EXPECT_FALSE(opening.failed);
}
