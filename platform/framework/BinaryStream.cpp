/*
 * Reads and writes integers, booleans, short strings and raw bytes on one device, which is either
 * owned outright or belongs to an AtomicFile. The typed methods end in Read and Write, where the
 * device is used and failures surface as exceptions. A null device_ marks a closed stream, and
 * Open turns its use into an exception. For a file, Close must be called: it commits, while a
 * stream destroyed unclosed leaves the target as it was.
 */
#include "BinaryStream.h"

#include <QBuffer>
#include <QIODevice>
#include <algorithm>

#include "AtomicFile.h"
#include "DeviceWindow.h"
#include "RuntimeException.h"
#include "StringFunctions.h"

namespace {
constexpr std::size_t kMaxPStringBytes = 255;
constexpr int32_t kSmallRead = 4096;

// At most 255 bytes, never ending inside a character.
std::size_t PStringLength(const std::string& text) { return WholeCharacterBytes(text, kMaxPStringBytes); }
}  // namespace

// The buffer holds its own copy of the bytes and starts at position 0, so a first write overwrites
// them from the front instead of appending.
std::shared_ptr<BinaryStream> BinaryStream::FromBytes(std::string bytes) {
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  buffer->open(QIODevice::ReadWrite);
  return std::shared_ptr<BinaryStream>(new BinaryStream(std::move(buffer), nullptr, nullptr));
}

std::shared_ptr<BinaryStream> BinaryStream::ForReading(std::unique_ptr<QIODevice> device) {
  return std::shared_ptr<BinaryStream>(new BinaryStream(std::move(device), nullptr, nullptr));
}

// The file must have been opened successfully: AtomicFile creates its device in Open, and the
// constructor asks for it at once.
std::shared_ptr<BinaryStream> BinaryStream::ForWriting(std::unique_ptr<AtomicFile> file, ErrorReporter onError) {
  return std::shared_ptr<BinaryStream>(new BinaryStream(nullptr, std::move(file), std::move(onError)));
}

// device_ is taken from the members, as the parameters have been moved from by then.
BinaryStream::BinaryStream(std::unique_ptr<QIODevice> owned, std::unique_ptr<AtomicFile> file, ErrorReporter onError)
    : owned_(std::move(owned)), file_(std::move(file)), onError_(std::move(onError)),
      device_(owned_ ? owned_.get() : &file_->Device()) {}

BinaryStream::~BinaryStream() = default;

QIODevice& BinaryStream::Open() const {
  if (!device_) throw IOException("The stream is closed");
  return *device_;
}

// The reporter hears the code before the exception leaves. Streams made without one just throw.
void BinaryStream::Fail(const std::string& what, int32_t code) {
  if (onError_) onError_(code);
  throw IOException(what, code);
}

// Read may return fewer bytes; here that is an error, though the bytes it got have been consumed.
std::string BinaryStream::ReadExactly(int32_t count) {
  std::string bytes = Read(count);
  if (bytes.size() != static_cast<std::size_t>(count)) throw IOException("Read past the end of the stream");
  return bytes;
}

int32_t BinaryStream::ReadLong() {
  const std::string b = ReadExactly(4);
  uint32_t v = 0;
  // The bytes 00 00 01 02 give 258 with the high byte first, and 33619968 when LittleEndian is
  // set.
  for (int i = 0; i < 4; ++i) {
    const int shift = LittleEndian ? 8 * i : 8 * (3 - i);
    // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and fill the
    // higher bits with ones.
    v |= uint32_t(static_cast<unsigned char>(b[i])) << shift;
  }
  return static_cast<int32_t>(v);
}

void BinaryStream::WriteLong(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  char b[4];
  for (int i = 0; i < 4; ++i) {
    const int shift = LittleEndian ? 8 * i : 8 * (3 - i);
    b[i] = static_cast<char>((v >> shift) & 0xFF);
  }
  Write(std::string_view(b, sizeof b));
}

uint8_t BinaryStream::ReadByte() { return static_cast<uint8_t>(ReadExactly(1)[0]); }

void BinaryStream::WriteByte(uint8_t value) {
  const char byte = static_cast<char>(value);
  Write(std::string_view(&byte, 1));
}

bool BinaryStream::ReadBoolean() { return ReadByte() != 0; }

void BinaryStream::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }

// The leading byte is the length, so the text has 0 to 255 bytes.
std::string BinaryStream::ReadPString() { return ReadExactly(ReadByte()); }

void BinaryStream::WritePString(const std::string& text) {
  // Settled once for both writes, so that the length byte matches the text even when it is cut.
  const std::size_t length = PStringLength(text);
  WriteByte(static_cast<uint8_t>(length));
  Write(std::string_view(text).substr(0, length));
}

// A damaged count must not make the stream reserve memory for bytes that are not there. Small
// counts are taken as they are: asking a file for its size costs more than reading them.
int64_t BinaryStream::AvailableUpTo(int32_t count) const {
  // Open throws on a closed stream, which lets Read and ReadThrough use device_ directly
  // afterwards.
  const QIODevice& device = Open();
  if (count < 0) throw OutOfBoundsException("Negative byte count");
  if (count <= kSmallRead || device.isSequential()) return count;
  // With 6000 bytes left, a count of 10000 becomes 6000; a position past the end gives 0.
  return std::clamp<qint64>(device.size() - device.pos(), 0, count);
}

std::string BinaryStream::Read(int32_t count) {
  // Read straight into the result: the embedded picture block is tens of megabytes, and an
  // intermediate QByteArray would copy it once more.
  std::string bytes(static_cast<std::size_t>(AvailableUpTo(count)), '\0');
  const qint64 got = device_->read(bytes.data(), static_cast<qint64>(bytes.size()));
  // A small count may exceed what is left, so the string is cut to what came. A read error (-1)
  // gives an empty string, just like the end of the stream.
  bytes.resize(static_cast<std::size_t>(std::max<qint64>(0, got)));
  return bytes;
}

void BinaryStream::ReadThrough(int32_t count, const std::function<void(QIODevice&)>& read) {
  const qint64 start = Position();
  const qint64 end = start + AvailableUpTo(count);
  DeviceWindow window(*device_, start, end - start);
  read(window);
  // Moves to the end of the block however much the callback read: from 100 with a count of 50, the
  // stream goes on at 150. If the callback throws, this step is skipped.
  SetPosition(end);
}

void BinaryStream::Write(std::string_view bytes) {
  Open();
  if (file_) {
    // Goes to the file itself instead of its device, so that its error code is at hand for the
    // reporter.
    if (!file_->Write(bytes)) Fail("The file could not be written", file_->ErrorCode());
    return;
  }
  if (device_->write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
    throw IOException("The stream could not be written");
}

int64_t BinaryStream::Position() const { return Open().pos(); }

void BinaryStream::SetPosition(int64_t position) {
  if (position < 0 || !Open().seek(position)) throw IOException("Position outside the stream");
}

int64_t BinaryStream::Length() const { return Open().size(); }

bool BinaryStream::EndOfFile() const { return Open().atEnd(); }

void BinaryStream::Close() {
  if (!device_) return;
  // Cleared before the commit, so the stream counts as closed even if that fails, and a second
  // Close does nothing.
  device_ = nullptr;
  owned_.reset();
  // The local owner keeps the file alive for its error code and destroys it on leaving, also when
  // Fail throws.
  const auto file = std::move(file_);
  if (file && !file->Commit()) Fail("The file could not be saved", file->ErrorCode());
}

// Returns a copy of the whole buffer, whatever the position. Streams over files or other devices
// are refused.
std::string BinaryStream::Data() const {
  auto* buffer = dynamic_cast<QBuffer*>(&Open());
  if (!buffer) throw IOException("Not a memory stream");
  return buffer->data().toStdString();
}
