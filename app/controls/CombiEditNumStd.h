#pragma once
// A numeric field with a legend and up/down arrows, laid out as one control: the legend above,
// left of, right of or below the field (DispoLeg 0 to 3) and, with the legend above or below,
// the arrows right or left of the field (DispoArrow 0 or 1). Resize sizes the field, places
// the three children from their current sizes and sets the control's own size; nothing else
// moves them. The arrows step the field; every value the field reports comes out as
// CValueChanged. The other operations are handed to the field or the legend.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "CEditNum.h"
#include "Color.h"
#include "ContainerControl.h"
#include "STText.h"
#include "UpDownArrows.h"

class TFont;

class CombiEditNumStd : public ContainerControl {
public:
  CombiEditNumStd();

  CEditNum& EditNumC() const { return editNumC_; }
  STText& STTextC() const { return stTextC_; }
  UpDownArrows& ArrowUDC() const { return arrowUDC_; }

  int32_t DispoLeg = 0;
  int32_t DispoArrow = 0;
  bool Launched = false;

  std::function<void(double value)> CValueChanged;

  void SetValue(int32_t value);
  void SetValue(double value);
  // Shows the value with the field's current mask, then makes mask the field's mask for the
  // values it writes from now on.
  void SetValue(double value, const std::string& mask);
  void SetMaxValue(int32_t value);
  void SetMaxValue(double value);
  void SetMinValue(int32_t value);
  void SetMinValue(double value);
  void SetStep(double step);
  void SetStep(int32_t step);
  // The legend's text; the layout follows at the next Resize.
  void SetText(const std::string& text);
  double GetValue() const;
  // The field's range warning for a text outside its limits (CEditNum::CheckRange).
  bool CheckRange();
  // Lays out with a rounded outline in that colour, or without an outline.
  void Resize(int32_t margin, int32_t width, Color outlineColor);
  void Resize(int32_t margin, int32_t width);

  // One argument: the field only; two: the field, then the legend.
  void SetTextColor(Color field);
  void SetTextColor(Color field, Color legend);
  void SetTextFont(const std::string& field);
  void SetTextFont(const std::string& field, const std::string& legend);
  void SetTextFont(const std::shared_ptr<TFont>& field);
  void SetTextFont(const std::shared_ptr<TFont>& field, const std::shared_ptr<TFont>& legend);
  void SetTextSize(int32_t field);
  void SetTextSize(int32_t field, int32_t legend);
  void SetTextBold(bool field);
  void SetTextBold(bool field, bool legend);
  void SetTextItalic(bool field);
  void SetTextItalic(bool field, bool legend);
  void SetTextUnderline(bool field);
  void SetTextUnderline(bool field, bool legend);
  void SetTextTransparent(bool legend);

private:
  void EditNumC_ValueChanged(double value);
  void ArrowUDC_Up();
  void ArrowUDC_Down();
  void Event_Open();
  void Event_Activate();
  void Event_Paint(const std::shared_ptr<::Graphics>& g);

  void LayOut(int32_t margin, bool outline, Color outlineColor, int32_t fieldMargin, int32_t width);
  void Dispose();
  // The horizontal placement of a layout with the legend above or below.
  void PlaceRowUnderOrOverLegend();
  void AjusteHeight();
  void Setlangage();

  CEditNum& editNumC_;
  STText& stTextC_;
  UpDownArrows& arrowUDC_;
  bool Outline = false;
  int32_t Margin = 0;
  Color OutlineColor = Color::FromHex(0x7F7F7F);
};
