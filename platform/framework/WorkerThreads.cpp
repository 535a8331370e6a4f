#include "WorkerThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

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
