#include "RuntimeDispatch.h"

#include <cstdio>

namespace {
UnhandledExceptionHandler& handlerSlot() {
  static UnhandledExceptionHandler handler;
  return handler;
}

void report(const RuntimeException& e) {
  if (handlerSlot()) {
    handlerSlot()(e);
  } else {
    std::fprintf(stderr, "Unhandled exception: %s\n", e.what());
  }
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
