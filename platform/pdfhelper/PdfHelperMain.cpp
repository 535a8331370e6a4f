// The PDF helper: opens one PDF for the program and answers its requests (PdfHelperProtocol.h)
// until the program closes its input. A damaged file may make the PDF library loop or take all
// memory; here that costs the program only this process, which it kills when it runs past its
// deadline, and which the memory cap ends before it takes the machine's memory.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "PdfFile.h"
#include "PdfHelperProtocol.h"

namespace {

using namespace PdfHelperProtocol;

// The program's end of the conversation: what the helper started with as its output. Its own
// output then goes where its errors go, so that nothing a library prints reaches the program.
int answers = STDOUT_FILENO;

void TakeOutputForAnswers() {
  const int fd = dup(STDOUT_FILENO);
  if (fd >= 0 && dup2(STDERR_FILENO, STDOUT_FILENO) >= 0) answers = fd;
}

bool WriteAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void Say(const std::string& line) {
  const std::string text = line + "\n";
  WriteAll(answers, text.data(), text.size());
}

// The line with `file` handed over beside it.
void SayWithFile(const std::string& line, int file) {
  const std::string text = line + "\n";
  iovec bytes{const_cast<char*>(text.data()), text.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &bytes;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(header), &file, sizeof(int));
  ssize_t sent = -1;
  while ((sent = sendmsg(answers, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
  }
  if (sent >= 0) WriteAll(answers, text.data() + sent, text.size() - static_cast<size_t>(sent));
}

// The image's pixels in a memory file sealed against any change, which the program maps
// instead of receiving them through the socket; -1 when it cannot be made.
int PixelFile(const QImage& image) {
  const int file = memfd_create("plumaro-pdf-page", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (file < 0) return -1;
  const bool made = ftruncate(file, image.sizeInBytes()) == 0 &&
                    WriteAll(file, reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) &&
                    fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
  if (made) return file;
  close(file);
  return -1;
}

// The address space the helper may take, libraries included.
void CapMemory(const char* bytes) {
  const rlim_t cap = std::strtoull(bytes, nullptr, 10);
  const rlimit limit{cap, cap};
  setrlimit(RLIMIT_AS, &limit);
}

// A program that ended without closing its side (killed, for one) leaves its helper to the
// system: the helper then ends too, whatever it is busy with.
void EndWithTheProgram() {
  std::thread([parent = getppid()] {
    while (getppid() == parent) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::_Exit(EXIT_FAILURE);
  }).detach();
}

// A request to end sent to every process of the session (SIGTERM at logout, a `pkill`) is the
// program's to answer, and it may be cancelled: the helper is then still needed to draw and save
// the document's page. The program stops the helper itself, or the helper ends with it.
void LeaveQuitSignalsToTheProgram() {
  for (const int quitSignal : {SIGTERM, SIGINT, SIGHUP}) std::signal(quitSignal, SIG_IGN);
}

void AnswerBox(PdfFile& file, int page) {
  const QRectF box = file.CropBox(page);
  std::ostringstream answer;
  answer.precision(17);
  answer << kBox << ' ' << box.x() << ' ' << box.y() << ' ' << box.width() << ' ' << box.height();
  Say(answer.str());
}

void AnswerDraw(PdfFile& file, int page, int width, int height, int flags) {
  constexpr int kLongestSide = 65535;
  const bool sized = width >= 1 && height >= 1 && width <= kLongestSide && height <= kLongestSide;
  const QImage image = sized ? file.Render(page, QSize(width, height), QPdfDocumentRenderOptions::RenderFlags::fromInt(flags)) : QImage();
  const int pixels = image.isNull() ? -1 : PixelFile(image);
  if (pixels < 0) return Say(kFailed);
  std::ostringstream answer;
  answer << kPixels << ' ' << image.width() << ' ' << image.height() << ' ' << int(image.format()) << ' ' << image.bytesPerLine();
  SayWithFile(answer.str(), pixels);
  close(pixels);
}

void Answer(PdfFile& file, const std::string& line) {
  std::istringstream request(line);
  std::string word;
  int page = 0, width = 0, height = 0, flags = 0;
  request >> word >> page;
  if (word == kBox) return AnswerBox(file, page);
  if (word == kDraw && request >> width >> height >> flags) return AnswerDraw(file, page, width, height, flags);
  Say(kFailed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return EXIT_FAILURE;
  EndWithTheProgram();
  LeaveQuitSignalsToTheProgram();
  TakeOutputForAnswers();
  CapMemory(argv[1]);
  PdfFile file;
  if (!file.Open(QString::fromLocal8Bit(argv[2]))) {
    Say(kUnreadable);
    return EXIT_SUCCESS;
  }
  Say(std::string(kPages) + " " + std::to_string(file.PageCount()));
  for (std::string line; std::getline(std::cin, line);) Answer(file, line);
  return EXIT_SUCCESS;
}
