/*
 * Reads dotted version texts strictly and packs them into one number that sorts by age. A field
 * that is no number comes back as nullopt and travels up from VersionField through VersionFields
 * to GetUpdateVersion, which turns it into a message and 0.
 */
#include "UpdateGlobals.h"

#include "StringFunctions.h"
#include "SystemFunctions.h"

namespace UpdateGlobals {
namespace {
constexpr uint32_t kMaxMajor = 2146;  // keeps the number within Int32
constexpr uint32_t kFieldLimit = 1000;
}  // namespace

std::optional<uint32_t> VersionField(const std::string& field) {
  // Nine digits give at most 999999999, so value cannot overflow uint32_t in the loop.
  if (field.empty() || field.size() > 9) return std::nullopt;
  uint32_t value = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

std::optional<std::array<uint32_t, 3>> VersionFields(const std::string& text) {
  if (CountFields(text, ".") < 3) return std::nullopt;
  std::array<uint32_t, 3> fields{};
  for (int32_t i = 0; i < 3; ++i) {
    const auto field = VersionField(NthField(text, ".", i + 1));
    if (!field) return std::nullopt;
    fields[static_cast<size_t>(i)] = *field;
  }
  return fields;
}

int32_t GetUpdateVersion(const std::string& text) {
  const auto fields = CountFields(text, ".") == 3 ? VersionFields(text) : std::nullopt;
  if (!fields || (*fields)[0] > kMaxMajor || (*fields)[1] >= kFieldLimit || (*fields)[2] >= kFieldLimit) {
    MsgBox("This version string: " + text + " is not correctly formated", MsgBoxKind::Information);
    return 0;
  }
  // "1.10.0" gives 1010000, above 1009009 for "1.9.9"; the largest result is 2146999999.
  return static_cast<int32_t>(((*fields)[0] * kFieldLimit + (*fields)[1]) * kFieldLimit + (*fields)[2]);
}

}  // namespace UpdateGlobals
