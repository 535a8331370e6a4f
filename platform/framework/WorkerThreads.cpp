#include "WorkerThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

#include "MemoryHeadroom.h"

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

void RunOnThreads(unsigned threads, int64_t helperRoom, const std::function<void(unsigned)>& work) {
  std::mutex failing;
  std::exception_ptr failure;
  const auto guarded = [&](unsigned t) {
    try {
      work(t);
    } catch (...) {
      const std::lock_guard<std::mutex> lock(failing);
      if (!failure) failure = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(threads);
    for (unsigned t = 1; t < threads && AddressSpaceToSpare(helperRoom * t); ++t) helpers.emplace_back(guarded, t);
  } catch (const std::system_error&) {
    // No more threads to be had.
  } catch (const std::bad_alloc&) {
    // No memory for one more thread's state: the helpers already running must still be joined.
  }
  guarded(0);
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}
