/*
 * Reads text from a device it owns, a line at a time or all the rest; reads and the end test go
 * through Open, which turns use after Close into an IOException.
 */
#include "TextInputStream.h"

#include <QIODevice>

#include "RuntimeException.h"

TextInputStream::TextInputStream(std::unique_ptr<QIODevice> device) : device_(std::move(device)) {}

TextInputStream::~TextInputStream() = default;

QIODevice& TextInputStream::Open() const {
  if (!device_) throw IOException("The stream is closed");
  return *device_;
}

std::string TextInputStream::ReadLine() {
  QIODevice& device = Open();
  if (device.atEnd()) throw IOException("Read past the end of the file");
  std::string line;
  char c = 0;
  while (device.getChar(&c)) {
    if (c == '\n') break;
    if (c == '\r') {
      char next = 0;
      // Peeking leaves a byte that is not LF for the next line: "a\rb" and "a\r\nb" both give "a",
      // then "b".
      if (device.peek(&next, 1) == 1 && next == '\n') device.getChar(&next);
      break;
    }
    line.push_back(c);
  }
  return line;
}

std::string TextInputStream::ReadAll() { return Open().readAll().toStdString(); }

bool TextInputStream::EndOfFile() const { return Open().atEnd(); }

void TextInputStream::Close() { device_.reset(); }
