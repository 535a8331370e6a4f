#include "RuntimeDispatch.h"

#include <cstdio>

namespace {
UnhandledExceptionHandler& handlerSlot() {
  static UnhandledExceptionHandler handler;
  return handler;
}

void report(const RuntimeException& e) {
  // The handler tells the user, which takes memory and windows: when it cannot, the report
  // still reaches the standard error rather than ending the program.
  try {
    if (handlerSlot()) {
      handlerSlot()(e);
      return;
    }
  } catch (...) {
  }
  std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
}
}  // namespace

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) { handlerSlot() = std::move(handler); }

bool RunGuarded(const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (const RuntimeException& e) {
    report(e);
  } catch (const std::exception& e) {
    report(RuntimeException(e.what()));
  }
  return false;
}
