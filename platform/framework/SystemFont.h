#pragma once
// The family that the font name "System" stands for: the application's default family.
// Tests set it to DejaVu Sans so that text metrics are the same on every machine.

#include <cstdint>
#include <string>

void SetSystemFontFamily(const std::string& family);
// The family set, or the application's default family when none was set.
std::string SystemFontFamily();
// The real family for a font name: "System" (and an empty name) map to SystemFontFamily().
std::string ResolveFontFamily(const std::string& name);

// The font families a font menu offers: "System" first, then the installed families in
// alphabetical order, read once per run.
int32_t FontCount();
// Family index, 0 to FontCount() - 1 (OutOfBoundsException outside).
std::string Font(int32_t index);
