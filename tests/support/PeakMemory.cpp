/*
 * Reads the peak from /proc/self/status, first after trying to set it back, then at each RiseMB,
 * which subtracts the first.
 */
#include "PeakMemory.h"

#include <QFile>

namespace {
// A field of /proc/self/status, in megabytes; 0 when it cannot be read.
double StatusMB(const QByteArray& field) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // "VmHWM:   2048 kB" loses its name and padding, and its first word gives 2.0.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field + ":")) return line.mid(field.size() + 1).trimmed().split(' ').front().toDouble() / 1024.0;
  return 0;
}
}  // namespace

PeakMemory::PeakMemory() {
  QFile clear("/proc/self/clear_refs");
  if (clear.open(QIODevice::WriteOnly)) {
    clear.write("5");
    clear.close();
  }
  startMB_ = StatusMB("VmHWM");
}

double PeakMemory::RiseMB() const { return StatusMB("VmHWM") - startMB_; }
