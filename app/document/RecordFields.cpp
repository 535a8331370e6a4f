/*
 * Moves the composite fields of document records to and from a stream, in a fixed order. An
 * out-of-range size is clamped and reading goes on, while an impossible count raises IOException.
 */
#include "RecordFields.h"

#include <algorithm>

#include "BinaryStream.h"
#include "RuntimeException.h"

namespace RecordFields {
namespace {
int32_t ReadWithin(BinaryStream& s, int32_t low, int32_t high) { return std::clamp(s.ReadLong(), low, high); }
}  // namespace

void WriteColour(BinaryStream& s, Color c) {
  s.WriteLong(c.Red);
  s.WriteLong(c.Green);
  s.WriteLong(c.Blue);
}

Color ReadColour(BinaryStream& s) {
  // Read in separate statements because C++ leaves the evaluation order of function arguments
  // open, which could swap the components.
  const int32_t red = s.ReadLong();
  const int32_t green = s.ReadLong();
  const int32_t blue = s.ReadLong();
  return RGB(red, green, blue);
}

int32_t ReadFontSize(BinaryStream& s) { return ReadWithin(s, 0, MaxFontSize); }
int32_t ReadBoxMeasure(BinaryStream& s) { return ReadWithin(s, 0, MaxBoxMeasure); }
int32_t ReadWrapWidth(BinaryStream& s) { return ReadWithin(s, 0, MaxWrapWidth); }
int32_t ReadVerticalOffset(BinaryStream& s) { return ReadWithin(s, -MaxVerticalOffset, MaxVerticalOffset); }

int32_t ReadCount(BinaryStream& s, int64_t minimumBytes) {
  const int32_t count = s.ReadLong();
  const int64_t remaining = s.Length() - s.Position();
  // Multiplied in 64 bits so that a huge count cannot overflow past the check; 100 records of 12
  // bytes need 1200, refused when 1000 remain.
  if (count < 0 || static_cast<int64_t>(count) * minimumBytes > remaining)
    throw IOException("The document holds a count of " + std::to_string(count) + " records that its remaining " +
                      std::to_string(remaining) + " bytes cannot hold");
  return count;
}
}  // namespace RecordFields
