#include "DeviceWindow.h"

#include <algorithm>

DeviceWindow::DeviceWindow(QIODevice& device, qint64 start, qint64 length) : device_(device), start_(start), length_(length) {
  // The device below buffers already; a second buffer here would only copy again.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 DeviceWindow::size() const { return length_; }

qint64 DeviceWindow::readData(char* data, qint64 maxSize) {
  const qint64 wanted = std::min(maxSize, length_ - pos());
  if (wanted <= 0) return 0;
  // The reader may have seeked in the window since its last read.
  if (device_.pos() != start_ + pos() && !device_.seek(start_ + pos())) return -1;
  return device_.read(data, wanted);
}

qint64 DeviceWindow::writeData(const char*, qint64) { return -1; }
