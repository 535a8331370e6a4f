#pragma once
// What the editors and list windows share besides placing their controls (Placed.h): centring,
// their OK and Cancel buttons, the style group of check boxes, white colour swatches and
// centred labels, the numeric fields' common set-up, and the colour swatch's round trip to the
// colour picker.

#include <cstdint>
#include <string>

#include "Color.h"
#include "Int32Math.h"
#include "Placed.h"

class CombiEditNumStd;
class GroupBox;
class Label;
class PushButton;
class Rectangle;
class Window;

// The start of something `size` long centred in `room` pixels from `start`, fraction dropped.
inline int32_t Centred(int32_t start, int32_t room, int32_t size) {
  return ToPixel(start + (double(room) - size) / 2);
}

// An editor's buttons as designed, 120 x 20 on one row at `top`: "PBOk" at `okLeft`, the
// default button, and "PBCancel" at 460, the cancel button.
void AddOkCancel(Window& w, int32_t okLeft, int32_t top);
// At every showing: both buttons in the language in force and at the buttons' height, Cancel on
// OK's row, OK 20 pixels from the window's left edge and Cancel 20 from its right.
void PlaceOkCancel(const Window& w, PushButton& ok, PushButton& cancel);

// The "GBStyle" group, 100 x 115 at (left, top), with its check boxes "CBBold", "CBItalic" and
// "CBUnderline" one under the other.
GroupBox& AddStyleGroup(Window& w, int32_t left, int32_t top);

// A colour swatch before it shows a colour: white, with a thin black border.
Rectangle& WhiteSwatch(Rectangle& swatch);
// A label showing `text`, centred.
Label& CentredLabel(Label& label, const std::string& text);

// A numeric field of an editor: legend above, arrows at its left, whole numbers from minimum
// to maximum in steps of 1; the value is shown as it is, even outside the limits.
void SetUpNumberField(CombiEditNumStd& field, const std::string& legend, int32_t value, int32_t minimum,
                      int32_t maximum);

// Opens the colour picker on `colour`; when the user confirms, the swatch and `colour` take the
// chosen colour and the answer is true.
bool PickColour(Rectangle& swatch, Color& colour);
