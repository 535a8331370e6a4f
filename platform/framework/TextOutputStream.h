#pragma once
// Text written to a file created for writing; lines end with LF. The file replaces the old
// one only when Close succeeds (AtomicFile.h); a failed write or Close raises IOException
// carrying the framework's error code.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class AtomicFile;

class TextOutputStream {
public:
  using ErrorReporter = std::function<void(int32_t)>;

  TextOutputStream(std::unique_ptr<AtomicFile> file, ErrorReporter onError);
  ~TextOutputStream();
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;

  void Write(const std::string& text);
  void WriteLine(const std::string& text);
  void Close();

private:
  AtomicFile& Open() const;
  [[noreturn]] void Fail(const std::string& what, int32_t code);

  std::unique_ptr<AtomicFile> file_;
  ErrorReporter onError_;
};
