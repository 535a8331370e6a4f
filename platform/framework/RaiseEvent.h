#pragma once
// Runs an application event handler from Qt's side. Every handler goes through the
// dispatcher, so that an exception reaches the application's handler instead of Qt's event
// loop. The handler is copied first: it may replace itself while it runs.

#include <functional>

#include "RuntimeDispatch.h"

template <class... Params, class... Args>
void RaiseEvent(const std::function<void(Params...)>& handler, Args&&... args) {
  if (!handler) return;
  const auto run = handler;
  RunGuarded([&] { run(args...); });
}

// For events whose handler answers: false when there is no handler or it failed.
template <class... Params, class... Args>
bool RaiseQuestion(const std::function<bool(Params...)>& handler, Args&&... args) {
  if (!handler) return false;
  const auto run = handler;
  bool answer = false;
  RunGuarded([&] { answer = run(args...); });
  return answer;
}
