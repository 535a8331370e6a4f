#pragma once
// A bar showing Value out of Maximum.

#include <cstdint>

#include "RectControl.h"

class ProgressBar : public RectControl {
public:
  ProgressBar();

  int32_t Value() const;
  void SetValue(int32_t value);
  int32_t Maximum() const;
  void SetMaximum(int32_t maximum);
};
