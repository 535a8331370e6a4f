#include "ImageBytes.h"

#include <algorithm>

ImageBytes::ImageBytes(QIODevice& device, qint64 start, qint64 windowBytes)
    : device_(&device), start_(start), windowBytes_(std::max<qint64>(1, windowBytes)), position_(device.pos()),
      size_(std::max<qint64>(0, device.size() - start)) {
  viewStart_ = size_;
}

ImageBytes::~ImageBytes() {
  if (device_) device_->seek(position_);
}

// The window's room is taken once, at the size of the first window, and grows only for a field
// larger than it: it is read into, never cleared.
void ImageBytes::Load(qint64 at, qint64 count) {
  view_ = {};
  viewStart_ = at;
  if (!device_ || !device_->seek(start_ + at)) return;
  const qint64 bytes = std::min(size_ - at, std::max(count, windowBytes_));
  if (bytes > windowRoom_) {
    window_ = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(bytes));
    windowRoom_ = bytes;
  }
  const qint64 read = std::max<qint64>(device_->read(window_.get(), bytes), 0);
  view_ = std::string_view(window_.get(), static_cast<size_t>(read));
  if (at == 0 && head_.empty()) head_.assign(view_.substr(0, static_cast<size_t>(std::min(read, kHeadBytes))));
}
