#include "WorkerThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <thread>

#include <sched.h>

namespace {
constexpr int kStartDeadlineMs = 5000;
}  // namespace

void KeepQtWorkerThreads() {
  QThreadPool& pool = *QThreadPool::globalInstance();
  pool.setMaxThreadCount(1);
  pool.setExpiryTimeout(-1);  // an idle thread is kept, never ended and started again
  const auto started = std::make_shared<QSemaphore>();
  pool.start([started] { started->release(); });
  // Should the thread not start, start-up goes on rather than wait for it.
  started->tryAcquire(1, kStartDeadlineMs);
}

unsigned ProcessorsToRunOn() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return static_cast<unsigned>(CPU_COUNT(&allowed));
  return std::max(std::thread::hardware_concurrency(), 1u);
}
