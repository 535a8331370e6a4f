/*
 * Drives Timer objects on a simulated clock that moves only when a test advances it, so firings
 * are counted without real waiting. The clock is switched for the Timer class as a whole, so the
 * fixture turns it off again after each test.
 */
#include <gtest/gtest.h>

#include "RuntimeDispatch.h"
#include "Timer.h"

namespace {
class TimerClock : public ::testing::Test {
protected:
  void SetUp() override { Timer::UseTestClock(true); }
  void TearDown() override { Timer::UseTestClock(false); }
};
}  // namespace

TEST_F(TimerClock, ASingleTimerFiresOnceItsPeriodAfterItWasEnabled) {
  Timer splash;
  splash.SetEnabled(false);
  splash.SetMode(Timer::ModeSingle);
  splash.SetPeriod(3000);
  int fired = 0;
  splash.Action = [&] { ++fired; };
  // Time that passes while the timer is disabled does not count: it is due at 5000 + 3000.
  Timer::AdvanceTestClock(5000);
  splash.SetEnabled(true);
  Timer::AdvanceTestClock(2999);
  EXPECT_EQ(fired, 0);
  Timer::AdvanceTestClock(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(splash.Mode(), Timer::ModeOff);
  Timer::AdvanceTestClock(10000);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerClock, AMultipleTimerFiresEveryPeriodUntilDisabled) {
  Timer ticks;
  ticks.SetPeriod(1000);
  int fired = 0;
  ticks.Action = [&] {
    if (++fired == 3) ticks.SetEnabled(false);
  };
  Timer::AdvanceTestClock(2500);
  EXPECT_EQ(fired, 2);
  // Without the disabling in the action, 12500 ms would give 12 firings.
  Timer::AdvanceTestClock(10000);
  EXPECT_EQ(fired, 3);
}

TEST_F(TimerClock, AnExceptionInTheActionReachesTheApplication) {
  std::vector<std::string> unhandled;
  SetUnhandledExceptionHandler([&](const RuntimeException& e) { unhandled.push_back(e.Message()); });
  Timer failing;
  failing.Action = [] { throw OutOfBoundsException(); };
  // The second firing shows that an exception does not stop the timer.
  Timer::AdvanceTestClock(2000);
  SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(unhandled.size(), 2u);
}
