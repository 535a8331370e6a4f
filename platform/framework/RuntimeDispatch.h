#pragma once
// The one door through which Qt enters application code (events, menu handlers, timers).
// A RuntimeException that escapes the handler is given to the application object's
// unhandled-exception handler; nothing escapes into Qt's event loop.

#include <functional>

#include "RuntimeException.h"

using UnhandledExceptionHandler = std::function<void(const RuntimeException&)>;

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// Runs f; a RuntimeException (or any std::exception, wrapped) goes to the handler.
// Returns false when f did not complete.
bool RunGuarded(const std::function<void()>& f);
