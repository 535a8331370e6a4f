#pragma once
// A moment, shown in the system's time zone: a new Date is the moment it was made. Its texts
// are written as the system's locale writes dates and times.

#include <cstdint>
#include <string>

class Date {
public:
  Date();

  // The date in full words ("Saturday, 12 December 2026" or as the locale has it).
  std::string LongDate() const;
  // The date in figures.
  std::string ShortDate() const;
  // The time with its seconds (and the time zone where the locale shows it).
  std::string LongTime() const;

private:
  int64_t millisecondsSinceEpoch_;
};
