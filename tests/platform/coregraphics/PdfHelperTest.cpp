// PDF documents are opened and drawn by a helper process: one that dies, never answers or
// answers nonsense is killed and reaped within its deadline, and the document says it failed
// instead of offering a blank page.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <signal.h>

#include <cerrno>
#include <fstream>

#include "CGContext.h"
#include "CGPDFDocument.h"
#include "PictureFixtures.h"

using namespace PictureFixtures;
using namespace std::chrono_literals;

namespace {

constexpr QRgb kWhite = 0xffffffff, kRed = 0xffff0000;

class PdfHelperTest : public ::testing::Test {
protected:
  void SetUp() override { WritePdf(folder.Path("red.pdf"), {{QSizeF(20, 10), Qt::red}}); }
  void TearDown() override { SetPdfHelperLimits({}); }

  // Helpers are `program`, with short deadlines.
  void UseHelper(const std::string& program) { SetPdfHelperLimits({program, 300ms, 300ms}); }
  // A helper that notes its process number, then runs `script`.
  std::string ScriptedHelper(const std::string& script) {
    const std::string path = folder.Path("helper.sh");
    std::ofstream(path) << "#!/bin/sh\necho $$ > '" << folder.Path("pid") << "'\n" << script << "\n";
    QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // The helper that noted its number is gone: killed and reaped, no zombie left.
  bool HelperIsGone() {
    pid_t pid = 0;
    std::ifstream(folder.Path("pid")) >> pid;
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

}  // namespace

TEST_F(PdfHelperTest, AHelperThatFailsWhileOpeningLeavesNoDocument) {
  const std::pair<const char*, const char*> cases[] = {
      {"dies", "exit 3"},
      {"never answers", "exec sleep 60"},
      {"answers nonsense", "echo hello; exec sleep 60"},
      {"claims more pages than are offered", "echo pages 70000; exec sleep 60"},
  };
  for (const auto& [what, script] : cases) {
    SCOPED_TRACE(what);
    UseHelper(ScriptedHelper(script));
    const CGPDFDocumentOpening opening = CGPDFDocumentOpen(folder.Path("red.pdf").c_str());
    EXPECT_FALSE(opening.document);
    EXPECT_TRUE(opening.failed);
    EXPECT_TRUE(HelperIsGone());
  }
}

// A helper that hands over the pixels of a 20 x 10 page in a memory file of `bytes` bytes,
// sealed or not against shrinking and writing.
std::string HandsOverPixels(int bytes, bool sealed) {
  const std::string seal = sealed ? "fcntl.fcntl(f, 1033, 15); " : "";  // F_ADD_SEALS, all four seals
  return "exec python3 -c 'import fcntl, os, socket, time; s = socket.socket(fileno=1); "
         "f = os.memfd_create(\"page\", os.MFD_ALLOW_SEALING); os.ftruncate(f, " + std::to_string(bytes) + "); " + seal +
         "socket.send_fds(s, [b\"pixels 20 10 4 80\\n\"], [f]); time.sleep(60)'";
}

TEST_F(PdfHelperTest, AHelperThatFailsWhileDrawingLeavesThePageUndrawnAndTheDocumentFailed) {
  const std::string opened = "echo pages 1; read request; echo box 0 0 20 10; read request; ";
  const std::pair<const char*, std::string> cases[] = {
      {"hands over pixels that could shrink under the program", opened + HandsOverPixels(800, false)},
      {"hands over fewer pixels than the page has", opened + HandsOverPixels(400, true)},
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
    EXPECT_TRUE(HelperIsGone());
    CGPDFDocumentRelease(document);
  }
}

// The file QtPdf loops on, and a page larger than the helper's memory cap lets it draw, with
// time enough to draw it.
TEST_F(PdfHelperTest, TheRealHelperGivesUpOnALoopingFileAndOnAPageBeyondItsMemory) {
  SetPdfHelperLimits({"", 300ms, 60s, std::uint64_t{256} << 20});
  WriteLoopingPdf(folder.Path("loops.pdf"));
  const CGPDFDocumentOpening looping = CGPDFDocumentOpen(folder.Path("loops.pdf").c_str());
  EXPECT_FALSE(looping.document);
  EXPECT_TRUE(looping.failed);

  const CGPDFDocumentRef document = CGPDFDocumentCreateWithPath(folder.Path("red.pdf").c_str());
  ASSERT_TRUE(document);
  EXPECT_EQ(Draw(document, QSize(20, 10), CGSize{20, 10}).pixel(10, 5), kRed);
  EXPECT_EQ(Draw(document, QSize(20, 10), CGSize{10000, 10000}).pixel(10, 5), kWhite);
  EXPECT_TRUE(CGPDFDocumentHasFailed(document));
  CGPDFDocumentRelease(document);
}

TEST_F(PdfHelperTest, AFileThatIsNoPdfIsNoDocumentAndNoFailure) {
  WriteBytes(folder.Path("fake.pdf"), "%PDF-1.4 and nothing more");
  const CGPDFDocumentOpening opening = CGPDFDocumentOpen(folder.Path("fake.pdf").c_str());
  EXPECT_FALSE(opening.document);
  EXPECT_FALSE(opening.failed);
}
