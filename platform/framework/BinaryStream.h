#pragma once
// A stream of bytes over a file or over bytes in memory. Numbers are little-endian unless
// LittleEndian is cleared; integers are signed 32-bit; a Boolean is one byte; a string is a
// length byte followed by at most 255 bytes of UTF-8.
//
// Reading a number, a Boolean or a string past the end raises IOException instead of
// inventing data; Read(n) returns the bytes that are there, up to n. A stream of a file
// created for writing replaces the file only when Close succeeds (AtomicFile.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AtomicFile;
class QIODevice;

class BinaryStream {
public:
  // Called with the framework's error code when an operation on a file fails, so that the
  // file's FolderItem can keep it as its LastErrorCode.
  using ErrorReporter = std::function<void(int32_t)>;

  // A readable and writable stream over a copy of the bytes, positioned at 0.
  static std::shared_ptr<BinaryStream> FromBytes(std::string bytes = {});
  // A stream reading an open device (a file opened for reading).
  static std::shared_ptr<BinaryStream> ForReading(std::unique_ptr<QIODevice> device);
  // A stream writing an open AtomicFile; Close commits it.
  static std::shared_ptr<BinaryStream> ForWriting(std::unique_ptr<AtomicFile> file, ErrorReporter onError);

  ~BinaryStream();
  BinaryStream(const BinaryStream&) = delete;
  BinaryStream& operator=(const BinaryStream&) = delete;

  bool LittleEndian = true;

  int32_t ReadLong();
  void WriteLong(int32_t value);
  bool ReadBoolean();  // any non-zero byte is true
  void WriteBoolean(bool value);
  uint8_t ReadByte();
  void WriteByte(uint8_t value);
  // The length byte's worth of bytes, unchanged (they need not be valid UTF-8).
  std::string ReadPString();
  // Text longer than 255 bytes is cut at 255 bytes or just before, on a UTF-8 character boundary.
  void WritePString(const std::string& text);
  // Up to count bytes, fewer at the end of the stream.
  std::string Read(int32_t count);
  // Hands the next count bytes (fewer at the end of the stream) to read, as a device of their
  // own that starts and ends with them, then moves past them however much read consumed. For
  // readers that take a large block in pieces, such as a picture decoder: nothing is copied whole.
  void ReadThrough(int32_t count, const std::function<void(QIODevice&)>& read);
  void Write(std::string_view bytes);

  int64_t Position() const;
  void SetPosition(int64_t position);
  int64_t Length() const;
  bool EndOfFile() const;

  // Ends the stream. For a file created for writing this puts the written file in place of
  // the old one; when that fails it raises IOException carrying the error code. Every later
  // operation but Close raises IOException.
  void Close();

  // All bytes of a memory stream (FromBytes).
  std::string Data() const;

private:
  BinaryStream(std::unique_ptr<QIODevice> owned, std::unique_ptr<AtomicFile> file, ErrorReporter onError);
  QIODevice& Open() const;
  int64_t AvailableUpTo(int32_t count) const;
  std::string ReadExactly(int32_t count);
  [[noreturn]] void Fail(const std::string& what, int32_t code);

  std::unique_ptr<QIODevice> owned_;
  std::unique_ptr<AtomicFile> file_;
  ErrorReporter onError_;
  QIODevice* device_;
};
