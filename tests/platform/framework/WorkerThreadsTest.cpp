// Qt spreads its own work on large pictures (smooth scaling among it) over its global pool and
// waits for every part: once the pool's one thread is kept, that work starts no thread, so
// running short of memory cannot leave it waiting for a thread that never started.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>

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
