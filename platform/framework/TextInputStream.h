#pragma once
// Lines of text read from a file, as UTF-8 bytes unchanged. A line ends with CR, LF or CR LF;
// the end of the file also ends a last line without terminator. Reading past the end raises
// IOException.

#include <memory>
#include <string>

class QIODevice;

class TextInputStream {
public:
  explicit TextInputStream(std::unique_ptr<QIODevice> device);
  ~TextInputStream();
  TextInputStream(const TextInputStream&) = delete;
  TextInputStream& operator=(const TextInputStream&) = delete;

  // The next line without its terminator.
  std::string ReadLine();
  // Everything from here to the end (empty at the end).
  std::string ReadAll();
  bool EndOfFile() const;
  void Close();

private:
  QIODevice& Open() const;

  std::unique_ptr<QIODevice> device_;
};
