#include "EditorLayout.h"

#include "CombiEditNumStd.h"
#include "Rectangle.h"
#include "SystemFunctions.h"

void SetUpNumberField(CombiEditNumStd& field, const std::string& legend, int32_t value, int32_t minimum,
                      int32_t maximum) {
  field.DispoLeg = 0;
  field.DispoArrow = 1;
  field.SetText(legend);
  field.Resize(3, 30, Color::FromHex(0x7F7F7F));
  field.SetValue(value);
  field.SetMinValue(minimum);
  field.SetMaxValue(maximum);
  field.SetStep(1);
}

bool PickColour(Rectangle& swatch, Color& colour) {
  Color chosen = colour;
  if (!SelectColor(chosen, "Select a Color")) return false;
  swatch.SetFillColor(chosen);
  colour = chosen;
  return true;
}
