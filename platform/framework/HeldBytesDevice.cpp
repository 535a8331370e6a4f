/*
 * Serves shared bytes through a read-only buffer.
 */
#include "HeldBytesDevice.h"

#include <QByteArray>

HeldBytesDevice::HeldBytesDevice(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {
  // Must precede open(), and reads bytes_ because the moved-from parameter is null.
  setData(QByteArray::fromRawData(bytes_->data(), static_cast<qsizetype>(bytes_->size())));
  open(QIODevice::ReadOnly);
}
