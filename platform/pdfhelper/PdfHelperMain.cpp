// The PDF helper: opens one PDF for the program and answers its requests (PdfHelperProtocol.h)
// until the program closes its input. A damaged file may make the PDF library loop or take all
// memory; here that costs the program only this process, which it kills when it runs past its
// deadline, and which the memory cap ends before it takes the machine's memory.

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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
FILE* answers = stdout;

void TakeOutputForAnswers() {
  const int fd = dup(STDOUT_FILENO);
  FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!file || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return;
  answers = file;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), answers);
  std::fflush(answers);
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
  if (image.isNull()) return Say(kFailed);
  std::ostringstream answer;
  answer << kPixels << ' ' << image.width() << ' ' << image.height() << ' ' << int(image.format()) << ' ' << image.bytesPerLine();
  Say(answer.str());
  std::fwrite(image.constBits(), 1, image.sizeInBytes(), answers);
  std::fflush(answers);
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
