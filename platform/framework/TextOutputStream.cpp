/*
 * Hands text to an AtomicFile, which Close commits. A failed write or commit goes through Fail,
 * while use after Close throws from Open without a call to the reporter.
 */
#include "TextOutputStream.h"

#include "AtomicFile.h"
#include "RuntimeException.h"

TextOutputStream::TextOutputStream(std::unique_ptr<AtomicFile> file, ErrorReporter onError)
    : file_(std::move(file)), onError_(std::move(onError)) {}

// Dropped without Close, the file is discarded and the old one stays.
TextOutputStream::~TextOutputStream() = default;

AtomicFile& TextOutputStream::Open() const {
  if (!file_) throw IOException("The stream is closed");
  return *file_;
}

void TextOutputStream::Fail(const std::string& what, int32_t code) {
  if (onError_) onError_(code);
  throw IOException(what, code);
}

void TextOutputStream::Write(const std::string& text) {
  AtomicFile& file = Open();
  if (!file.Write(text)) Fail("The file could not be written", file.ErrorCode());
}

void TextOutputStream::WriteLine(const std::string& text) { Write(text + "\n"); }

void TextOutputStream::Close() {
  if (!file_) return;
  // Taken out first, so that the stream counts as closed even when Commit fails: a second Close
  // then returns quietly.
  const auto file = std::move(file_);
  if (!file->Commit()) Fail("The file could not be saved", file->ErrorCode());
}
