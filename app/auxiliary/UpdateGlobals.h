#pragma once
// Version texts of the update check: three numbers joined by ".", compared as versions (1.10.0
// is newer than 1.9.9). A text of another form is refused, never read as a partial number.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace UpdateGlobals {

// One field of a version text: its number, or nothing when it is not one to nine decimal
// digits.
std::optional<uint32_t> VersionField(const std::string& field);

// The first three fields of text as numbers; nothing when text has fewer than three fields or
// one of the three is no number.
std::optional<std::array<uint32_t, 3>> VersionFields(const std::string& text);

// text as one number that orders versions: major × 1000000 + minor × 1000 + revision. A text
// that is not exactly three fields, with a major of at most 2146 and the two others below
// 1000, shows "This version string: " + text + " is not correctly formated" (information icon,
// no title) and gives 0.
int32_t GetUpdateVersion(const std::string& text);

}  // namespace UpdateGlobals
