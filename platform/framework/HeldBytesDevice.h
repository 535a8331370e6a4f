#pragma once
// A device that reads bytes held in memory without copying them, and keeps them while it lives:
// the bytes of a file read once (StreamedFile.h) outlive the item they were read for.

#include <QBuffer>

#include <memory>
#include <string>

class HeldBytesDevice : public QBuffer {
public:
  // Opened for reading, at the first byte.
  explicit HeldBytesDevice(std::shared_ptr<const std::string> bytes);

private:
  std::shared_ptr<const std::string> bytes_;
};
