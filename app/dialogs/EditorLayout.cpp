/*
 * Adds, places and styles controls for dialog windows. Several helpers return the control they
 * were given, so calls can be nested while a window is being built. AddOkCancel creates the two
 * buttons at given places, and PlaceOkCancel can later fit them to the window's width and the
 * captions in ZizurBasic.
 */
#include "EditorLayout.h"

#include "CheckBox.h"
#include "CombiEditNumStd.h"
#include "GroupBox.h"
#include "Label.h"
#include "PushButton.h"
#include "Rectangle.h"
#include "SystemFunctions.h"
#include "Window.h"
#include "ZizurBasic.h"

void AddOkCancel(Window& w, int32_t okLeft, int32_t top) {
  PushButton& ok = Placed(w.AddControl<PushButton>("PBOk"), okLeft, top, 120, 20);
  ok.SetCaption("Ok");
  ok.SetDefault(true);
  PushButton& cancel = Placed(w.AddControl<PushButton>("PBCancel"), 460, top, 120, 20);
  cancel.SetCaption("Annuler");
  cancel.SetCancel(true);
}

void PlaceOkCancel(const Window& w, PushButton& ok, PushButton& cancel) {
  for (PushButton* button : {&ok, &cancel}) button->SetHeight(ZizurBasic::PBHeight);
  ok.SetCaption(ZizurBasic::StrOk);
  cancel.SetCaption(ZizurBasic::StrCancel);
  cancel.SetTop(ok.Top());
  ok.SetLeft(20);
  // Leaves 20 pixels to the right edge: a 120 wide button in a 600 wide window goes to 460. The
  // window needs its final width by now.
  cancel.SetLeft(w.Width() - cancel.Width() - 20);
}

GroupBox& AddStyleGroup(Window& w, int32_t left, int32_t top) {
  GroupBox& style = Placed(w.AddControl<GroupBox>("GBStyle"), left, top, 100, 115);
  style.SetCaption("Style");
  style.SetTextSize(11);
  const std::pair<const char*, int32_t> checks[] = {{"Bold", 24}, {"Italic", 56}, {"Underline", 88}};
  for (const auto& [caption, below] : checks) {
    // The caption is also part of the control's name, as in CBBold, so changing one changes the
    // other.
    CheckBox& box = Placed(w.AddControl<CheckBox>(std::string("CB") + caption, &style), left + 7, top + below, 86, 20);
    box.SetCaption(caption);
    box.SetTextSize(11);
  }
  return style;
}

Rectangle& WhiteSwatch(Rectangle& swatch) {
  swatch.SetFillColor(Color::FromHex(0xFFFFFF));
  swatch.SetBorderWidth(1);
  swatch.SetBorderColor(Color::FromHex(0x000000));
  return swatch;
}

Label& CentredLabel(Label& label, const std::string& text) {
  label.SetText(text);
  label.SetTextAlign(1);
  return label;
}

void SetUpNumberField(CombiEditNumStd& field, const std::string& legend, int32_t value, int32_t minimum,
                      int32_t maximum) {
  // Resize reads both layout choices and the legend's measured size, so these three lines must
  // precede it.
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
  // The dialog gets a copy, so a cancelled choice leaves swatch and colour unchanged and in step.
  Color chosen = colour;
  if (!SelectColor(chosen, "Select a Color")) return false;
  swatch.SetFillColor(chosen);
  colour = chosen;
  return true;
}
