#pragma once
// What the editors and list windows share besides placing their controls (Placed.h): centring,
// the numeric fields' common set-up, and the colour swatch's round trip to the colour picker.

#include <cstdint>
#include <string>

#include "Color.h"
#include "Int32Math.h"
#include "Placed.h"

class CombiEditNumStd;
class Rectangle;

// The start of something `size` long centred in `room` pixels from `start`, fraction dropped.
inline int32_t Centred(int32_t start, int32_t room, int32_t size) {
  return ToPixel(start + (double(room) - size) / 2);
}

// A numeric field of an editor: legend above, arrows at its left, whole numbers from minimum
// to maximum in steps of 1; the value is shown as it is, even outside the limits.
void SetUpNumberField(CombiEditNumStd& field, const std::string& legend, int32_t value, int32_t minimum,
                      int32_t maximum);

// Opens the colour picker on `colour`; when the user confirms, the swatch and `colour` take the
// chosen colour and the answer is true.
bool PickColour(Rectangle& swatch, Color& colour);
