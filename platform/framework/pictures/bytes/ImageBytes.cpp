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

void ImageBytes::Load(qint64 at, qint64 count) {
  view_ = {};
  viewStart_ = at;
  if (!device_ || !device_->seek(start_ + at)) return;
  window_.resize(static_cast<size_t>(std::min(size_ - at, std::max(count, windowBytes_))));
  const qint64 read = device_->read(window_.data(), static_cast<qint64>(window_.size()));
  window_.resize(static_cast<size_t>(std::max<qint64>(read, 0)));
  view_ = window_;
}
