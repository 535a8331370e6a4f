#include "EditedDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {
constexpr int kPlaceBits = 48;
}  // namespace

// The size is asked once: asked at every seek and read, it cost a system call each.
EditedDevice::EditedDevice(QIODevice& source, qint64 start)
    : source_(source), start_(start), sourceBytes_(std::clamp<qint64>(source.size() - start, 0, qint64{1} << kPlaceBits)),
      size_(sourceBytes_) {
  static_assert(sizeof(Run) == 12);
}

void EditedDevice::AppendZeros(qint64 count) { size_ = sourceBytes_ + std::clamp<qint64>(count, 0, (qint64{1} << kPlaceBits) - sourceBytes_); }

// Changes come by place, each mostly after the last, and may come again in the same order (the
// walk to an image's header, then its whole): each is looked for first in the last run changed
// and the one after it.
size_t EditedDevice::RunEndingAfter(qint64 at, size_t hint) const {
  const auto endsAfter = [&](size_t run) { return run == runs_.size() || runs_[run].End() > at; };
  for (size_t run = hint; run <= std::min(hint + 1, runs_.size()); ++run)
    if (endsAfter(run) && (run == 0 || !endsAfter(run - 1))) return run;
  const auto found = std::partition_point(runs_.begin(), runs_.end(), [at](const Run& run) { return run.End() <= at; });
  return static_cast<size_t>(found - runs_.begin());
}

void EditedDevice::Change(qint64 at, char byte) {
  if (at < 0 || at >= size_) return;
  // The first walk through the bytes changes them after every change made.
  if (at >= end_) {
    // Where the last run ends is known: it is extended without working out its place.
    if (at == end_ && !runs_.empty() && runs_.back().Count < Run::kMostBytes) {
      Run& run = runs_.back();
      run.Bytes[run.Count++] = byte;
    } else {
      runs_.push_back(Run::Of(at, byte));
    }
    end_ = at + 1;
    last_ = runs_.size() - 1;
    return;
  }
  const size_t next = RunEndingAfter(at, last_);
  if (runs_[next].At() <= at) {
    runs_[next].Bytes[at - runs_[next].At()] = byte;
    last_ = next;
  } else if (next > 0 && Extended(runs_[next - 1], at, byte)) {
    last_ = next - 1;
  } else {
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(next), Run::Of(at, byte));
    last_ = next;
  }
}

// Adds the byte to the run where it follows it and the run has room.
bool EditedDevice::Extended(Run& run, qint64 at, char byte) {
  if (run.End() != at || run.Count == Run::kMostBytes) return false;
  run.Bytes[run.Count++] = byte;
  return true;
}

// QIODevice keeps what it has read ahead over a seek forward within it, but not over one to the
// end.
void EditedDevice::Reread() {
  if (!isOpen()) return;
  const qint64 position = pos();
  seek(size_);
  seek(position);
}

// QIODevice keeps what it has read ahead only while the position moves forward within it; a
// read after a seek starts where the seek went.
bool EditedDevice::seek(qint64 pos) {
  if (pos < 0 || pos > size_ || !QIODevice::seek(pos)) return false;
  at_ = pos;
  return true;
}

// The source is sought only where it is elsewhere: a seek drops what a buffered source read ahead,
// and one of a file costs a system call.
qint64 EditedDevice::readData(char* data, qint64 maxSize) {
  const qint64 count = std::min(maxSize, size_ - at_);
  if (count <= 0) return 0;
  qint64 read = 0;
  if (at_ < sourceBytes_) {
    if (source_.pos() != start_ + at_ && !source_.seek(start_ + at_)) return -1;
    read = source_.read(data, std::min(count, sourceBytes_ - at_));
    if (read < 0) return read;
  }
  // The zeros follow only the source's last byte, not a read that came short before it.
  if (at_ + read >= sourceBytes_) {
    std::memset(data + read, 0, static_cast<size_t>(count - read));
    read = count;
  }
  if (read == 0) return 0;
  const qint64 end = at_ + read;
  auto run = runs_.cbegin() + static_cast<std::ptrdiff_t>(RunEndingAfter(at_, read_));
  for (; run != runs_.cend() && run->At() < end; ++run) {
    const qint64 runAt = run->At();
    for (qint64 at = std::max(runAt, at_); at < std::min(runAt + run->Count, end); ++at) data[at - at_] = run->Bytes[at - runAt];
  }
  read_ = static_cast<size_t>(run - runs_.cbegin());
  at_ += read;
  return read;
}
