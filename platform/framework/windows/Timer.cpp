/*
 * Runs timers on a QTimer each or, in tests, on one shared clock that moves only when told.
 * Clock() lists the living timers, and changes of mode, period or enabling go through Restart,
 * which begins the period anew.
 */
#include "Timer.h"

#include <algorithm>
#include <vector>

#include <QTimer>

#include "RaiseEvent.h"

namespace {
struct TestClock {
  bool on = false;
  int64_t now = 0;
  std::vector<Timer*> timers;
};

TestClock& Clock() {
  static TestClock clock;
  return clock;
}
}  // namespace

Timer::Timer() : qtTimer_(std::make_unique<QTimer>()) {
  QObject::connect(qtTimer_.get(), &QTimer::timeout, [this] { Fire(); });
  Clock().timers.push_back(this);
  Restart();
}

Timer::~Timer() { std::erase(Clock().timers, this); }

void Timer::SetMode(int32_t mode) {
  mode_ = mode;
  Restart();
}

void Timer::SetPeriod(int32_t milliseconds) {
  // A period below 1 would never let the test clock move on.
  period_ = std::max(milliseconds, 1);
  Restart();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void Timer::Restart() {
  qtTimer_->stop();
  if (!Running()) return;
  if (Clock().on) dueAt_ = Clock().now + period_;
  else qtTimer_->start(period_);
}

void Timer::Fire() {
  // Turned off before Action runs, so that Action can start the timer again.
  if (mode_ == ModeSingle) SetMode(ModeOff);
  else if (Clock().on) dueAt_ += period_;
  RaiseEvent(Action);
}

void Timer::UseTestClock(bool on) {
  Clock().on = on;
  for (Timer* timer : Clock().timers) timer->Restart();
}

void Timer::AdvanceTestClock(int32_t milliseconds) {
  TestClock& clock = Clock();
  const int64_t until = clock.now + std::max(milliseconds, 0);
  for (;;) {
    Timer* next = nullptr;
    // Searched anew after each firing, as Action may change the timers. With period 1000,
    // advancing by 2500 fires at 1000 and 2000.
    for (Timer* timer : clock.timers)
      if (timer->Running() && timer->dueAt_ <= until && (!next || timer->dueAt_ < next->dueAt_)) next = timer;
    if (!next) break;
    clock.now = next->dueAt_;
    next->Fire();
  }
  clock.now = until;
}
