// Qt spreads its own work on large pictures (smooth scaling among it) over its global pool and
// waits for every part: once the pool's one thread is kept, that work starts no thread, so
// running short of memory cannot leave it waiting for a thread that never started. The
// program's own work on several threads survives threads that cannot be started.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <sched.h>

#include "FailingAllocation.h"
#include "WorkerThreads.h"

namespace {
int ThreadsOfThisProcess() { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); }
}  // namespace

TEST(WorkerThreads, QtsOwnWorkOnALargePictureStartsNoThreadOnceThePoolsThreadIsKept) {
  KeepQtWorkerThreads();
  const int before = ThreadsOfThisProcess();
  QImage large(4000, 3000, QImage::Format_RGB32);
  large.fill(QColor(20, 120, 40));

  const QImage scaled = large.scaled(1000, 750, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  EXPECT_EQ(scaled.size(), QSize(1000, 750));
  EXPECT_EQ(scaled.pixel(500, 400), QColor(20, 120, 40).rgb());
  EXPECT_LE(ThreadsOfThisProcess(), before);
}

// A program limited to some processors (taskset, a container's share) counts those alone.
TEST(WorkerThreads, CountsOnlyTheProcessorsTheProgramMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(ProcessorsToRunOn(), static_cast<unsigned>(CPU_COUNT(&all)));
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(ProcessorsToRunOn(), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

// Short of memory, starting a helper thread can fail at any of its allocations, after other
// helpers already run: the work is then done by the threads there are, every share once, and
// no thread is left unjoined.
TEST(WorkerThreads, WorkOnThreadsIsDoneWhicheverAllocationFailsWhileHelpersStart) {
  constexpr size_t kShares = 2000;
  constexpr unsigned kThreads = 8;
  for (int64_t allowed = 0;; ++allowed) {
    std::vector<std::atomic<int>> done(kShares);
    std::atomic<size_t> next{0};
    bool failed = false;
    {
      const FailingAllocation failing(allowed);
      RunOnThreads(kThreads, 0, [&](unsigned) {
        for (size_t i = next++; i < kShares; i = next++) ++done[i];
      });
      failed = failing.Failed();
    }
    for (size_t i = 0; i < kShares; ++i) ASSERT_EQ(done[i].load(), 1) << "share " << i << ", allocation " << allowed + 1 << " failed";
    if (!failed) break;
  }
}

TEST(WorkerThreads, WhatAThreadRaisesIsRaisedOnceAllHaveReturned) {
  std::atomic<unsigned> returned{0};
  EXPECT_THROW(RunOnThreads(4, 0,
                            [&](unsigned t) {
                              ++returned;
                              if (t == 2) throw std::runtime_error("failed");
                            }),
               std::runtime_error);
  EXPECT_EQ(returned.load(), 4u);
}
