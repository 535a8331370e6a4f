/*
 * Presents the source and its zero tail as one range of positions, with at_ deciding which of the
 * two a read takes from.
 */
#include "ZeroTailDevice.h"

#include <algorithm>
#include <cstring>

ZeroTailDevice::ZeroTailDevice(QIODevice& source, qint64 zeros) : source_(source), zeros_(zeros) {}

bool ZeroTailDevice::seek(qint64 pos) {
  if (pos < 0 || pos > size() || !QIODevice::seek(pos)) return false;
  at_ = pos;
  return true;
}

qint64 ZeroTailDevice::readData(char* data, qint64 maxSize) {
  const qint64 sourceSize = source_.size();
  qint64 read = 0;
  if (at_ < sourceSize) {
    // The source's own position may have moved since the last read, so it is set each time.
    if (!source_.seek(at_)) return -1;
    read = source_.read(data, std::min(maxSize, sourceSize - at_));
    if (read < 0) return -1;
  }
  // The zeros follow only the source's last byte, not a read that came short before it.
  if (at_ + read >= sourceSize) {
    // With 10 source bytes and 4 zeros, reading 20 at position 8 gives 2 bytes, then min(18, 14 -
    // 10) = 4 zeros.
    const qint64 zeros = std::max<qint64>(0, std::min(maxSize - read, size() - (at_ + read)));
    std::memset(data + read, 0, static_cast<size_t>(zeros));
    read += zeros;
  }
  at_ += read;
  return read;
}

qint64 ZeroTailDevice::writeData(const char*, qint64) { return -1; }
