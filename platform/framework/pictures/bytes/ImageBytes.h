#pragma once
// For the platform only, not for application code: the bytes of an encoded image as the checks
// made before Qt's decoders (ImageClaims.h, ImageCanvas.h) read them: bytes held in memory, read
// where they lie, or a device's, read a window at a time as a walk forward through them asks for
// them, so that each byte is read once at most. The checks of one image share one such object:
// the first kilobytes, where every check starts with a header, are kept once read, so that a walk
// through the rest or a field at the end moves no window away from them. A field past the end
// reads 0. What At gives lasts until the next read: a field read after it may move the window.

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// The number four letters make, most significant first, as the types of a PNG's chunks and of an
// ICNS icon's elements are stored: a walk through hundreds of thousands of them compares numbers.
constexpr uint32_t FourLetters(std::string_view letters) {
  uint32_t number = 0;
  for (size_t i = 0; i < 4; ++i) number = number << 8 | static_cast<uint8_t>(i < letters.size() ? letters[i] : '\0');
  return number;
}

class ImageBytes {
public:
  explicit ImageBytes(std::string_view held) : view_(held), size_(static_cast<qint64>(held.size())) {}
  // 64 KB: a walk through chunks of a few bytes each reads the device 64 KB at a time, and one
  // past a large chunk jumps over it. The room stays within a processor's cache, and is paid in
  // a few pages: each new page of memory costs a fault, several microseconds on a virtual
  // machine, and a megabyte's took more than reading it.
  static constexpr qint64 kWindowBytes = qint64{64} << 10;

  // The device's bytes from `start` to its end, read `windowBytes` at least at a time; its
  // position is set back when the bytes go.
  ImageBytes(QIODevice& device, qint64 start, qint64 windowBytes = kWindowBytes);
  ~ImageBytes();
  ImageBytes(const ImageBytes&) = delete;
  ImageBytes& operator=(const ImageBytes&) = delete;

  qint64 Size() const { return size_; }

  // `count` bytes at `at`; fewer when the end comes first, none outside the bytes.
  std::string_view At(qint64 at, qint64 count) {
    if (at < 0 || at >= size_ || count <= 0) return {};
    count = std::min(count, size_ - at);
    if (at + count <= static_cast<qint64>(head_.size())) return std::string_view(head_).substr(static_cast<size_t>(at), static_cast<size_t>(count));
    if (at < viewStart_ || at + count > viewStart_ + static_cast<qint64>(view_.size())) Load(at, count);
    return view_.substr(static_cast<size_t>(at - viewStart_), static_cast<size_t>(count));
  }
  bool Match(qint64 at, std::string_view text) { return At(at, static_cast<qint64>(text.size())) == text; }

  // Fields of one to four bytes; a byte past the end reads 0.
  uint32_t Byte(qint64 at) { return Number(at, 1, Order::Little); }
  uint32_t Little16(qint64 at) { return Number(at, 2, Order::Little); }
  uint32_t Little24(qint64 at) { return Number(at, 3, Order::Little); }
  uint32_t Little32(qint64 at) { return Number(at, 4, Order::Little); }
  uint32_t Big32(qint64 at) { return Number(at, 4, Order::Big); }

private:
  enum class Order { Little, Big };
  uint32_t Number(qint64 at, int count, Order order) {
    const std::string_view field = At(at, count);
    // A whole field of four bytes, as most are, is read at once.
    if (count == 4 && field.size() == 4) {
      uint32_t value = 0;
      std::memcpy(&value, field.data(), sizeof value);
      return order == Order::Little ? qFromLittleEndian(value) : qFromBigEndian(value);
    }
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      const uint32_t byte = static_cast<size_t>(i) < field.size() ? static_cast<uint8_t>(field[static_cast<size_t>(i)]) : 0;
      value |= byte << (8 * (order == Order::Little ? i : count - 1 - i));
    }
    return value;
  }
  // The first kilobytes a device's checks keep.
  static constexpr qint64 kHeadBytes = qint64{4} << 10;

  // Reads the window that starts at `at` and holds `count` bytes at least; the first such window
  // also gives the head.
  void Load(qint64 at, qint64 count);

  QIODevice* device_ = nullptr;
  qint64 start_ = 0;
  qint64 windowBytes_ = kWindowBytes;
  qint64 position_ = 0;
  std::string head_;    // a device's first bytes, once read
  std::unique_ptr<char[]> window_;  // the window's room, kept from one window to the next
  qint64 windowRoom_ = 0;
  std::string_view view_;
  qint64 viewStart_ = 0;
  qint64 size_ = 0;
};
