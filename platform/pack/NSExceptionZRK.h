#pragma once
// The pack's own exception: what the updater class raises when it cannot do what it was asked.
// Its Message is meant for the user.

#include "RuntimeException.h"

class NSExceptionZRK : public RuntimeException {
public:
  using RuntimeException::RuntimeException;
};
