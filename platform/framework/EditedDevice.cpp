#include "EditedDevice.h"

#include <algorithm>
#include <cstddef>

EditedDevice::EditedDevice(QIODevice& source, qint64 start) : source_(source), start_(start) {}

namespace {
bool Before(const std::pair<qint64, char>& change, qint64 at) { return change.first < at; }
}  // namespace

// Changes come by place, each mostly after the last, and may come again in the same order (the
// walk to an image's header, then its whole): each is looked for first just after the last.
void EditedDevice::Change(qint64 at, char byte) {
  if (at < 0 || at >= size()) return;
  auto place = changes_.end();
  if (next_ < changes_.size() && changes_[next_].first == at)
    place = changes_.begin() + static_cast<std::ptrdiff_t>(next_);
  else if (!changes_.empty() && changes_.back().first >= at)
    place = std::lower_bound(changes_.begin(), changes_.end(), at, Before);
  if (place != changes_.end() && place->first == at)
    place->second = byte;
  else
    place = changes_.insert(place, {at, byte});
  next_ = static_cast<size_t>(place - changes_.begin()) + 1;
}

// QIODevice keeps what it has read ahead over a seek forward within it, but not over one to the
// end.
void EditedDevice::Reread() {
  if (!isOpen()) return;
  const qint64 position = pos();
  seek(size());
  seek(position);
}

qint64 EditedDevice::size() const { return std::max<qint64>(0, source_.size() - start_); }

// QIODevice keeps what it has read ahead only while the position moves forward within it; a
// read after a seek starts where the seek went.
bool EditedDevice::seek(qint64 pos) {
  if (pos < 0 || pos > size() || !QIODevice::seek(pos)) return false;
  at_ = pos;
  return true;
}

qint64 EditedDevice::readData(char* data, qint64 maxSize) {
  const qint64 count = std::min(maxSize, size() - at_);
  if (count <= 0) return 0;
  if (!source_.seek(start_ + at_)) return -1;
  const qint64 read = source_.read(data, count);
  if (read <= 0) return read;
  for (auto change = std::lower_bound(changes_.begin(), changes_.end(), at_, Before); change != changes_.end() && change->first < at_ + read; ++change)
    data[change->first - at_] = change->second;
  at_ += read;
  return read;
}

qint64 EditedDevice::writeData(const char*, qint64) { return -1; }
