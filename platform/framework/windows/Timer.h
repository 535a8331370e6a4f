#pragma once
// A timer on the event loop: while Enabled and its Mode is not Off, Action is raised every
// Period milliseconds, counted from the moment it was started; a Single timer turns its Mode
// to Off as it fires.
//
// Tests drive timers with a test clock instead of waiting: once UseTestClock(true) is set,
// timers are due at times of that clock, and AdvanceTestClock fires, in order, every timer
// that becomes due.

#include <cstdint>
#include <functional>
#include <memory>

#include "Control.h"

class QTimer;

class Timer : public Control {
public:
  static constexpr int32_t ModeOff = 0;
  static constexpr int32_t ModeSingle = 1;
  static constexpr int32_t ModeMultiple = 2;

  Timer();
  ~Timer() override;

  int32_t Mode() const { return mode_; }
  void SetMode(int32_t mode);
  int32_t Period() const { return period_; }
  void SetPeriod(int32_t milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> Action;

  static void UseTestClock(bool on);
  static void AdvanceTestClock(int32_t milliseconds);

private:
  bool Running() const { return enabled_ && mode_ != ModeOff; }
  void Restart();
  void Fire();

  std::unique_ptr<QTimer> qtTimer_;
  int32_t mode_ = ModeMultiple;
  int32_t period_ = 1000;
  bool enabled_ = true;
  int64_t dueAt_ = 0;
};
