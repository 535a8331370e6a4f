#pragma once
// A one-line entry field for a whole or a decimal number. Every change of the text is checked
// against the grammar of the mode: the first character that breaks it is cut out with a beep.
// A number outside the limits turns the text red and beeps, and is not taken; the warning
// that names the limit comes when the user leaves the field (or the owner asks with
// CheckRange before confirming), so that typing "12" into a 5 to 200 field is never
// interrupted after the "1". An accepted value that differs from the one reported last is
// reported by ValueChanged. SetValue shows a value silently and chooses the mode.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Color.h"
#include "ContainerControl.h"
#include "TextField.h"

class TFont;

class CEditNum : public ContainerControl {
public:
  CEditNum();

  TextField& EF() const { return ef_; }

  int32_t Margin = 0;
  double DPas = 0;
  // The mask decimal values are written with; "-###.0##" from Open on.
  std::string AFormat;
  int32_t IPas = 0;

  std::function<void(double value)> ValueChanged;

  void SetValue(double value);
  void SetValue(int32_t value);
  // One pair of flags for both modes: a limit set in one mode puts the other mode's limit of
  // the same side in force as well.
  void SetMaxValue(int32_t value);
  void SetMaxValue(double value);
  void SetMinValue(int32_t value);
  void SetMinValue(double value);
  // Chooses the range warnings' language by ZizurBasic::Langage.
  void SetLangage();
  void SetStep(double step);
  void SetStep(int32_t step);
  // Add or subtract the step, held within the limits; reported like typing.
  void Increase();
  void Decrease();
  // The field `width` wide and one and a half text lines high, inside a margin of at least 5.
  void Resize(int32_t margin, int32_t width);
  double GetValue() const { return Value; }
  // Shows the range warning for a typed text that was refused for its limits, once per such
  // text; false while such a text is shown. Values set by the owner are never refused.
  bool CheckRange();

  void SetTextColor(Color color);
  // Only recorded.
  void SetBackColor(Color color);
  void SetTextBold(bool bold);
  void SetTextItalic(bool italic);
  void SetTextUnderline(bool underline);
  void SetTextSize(int32_t size);
  void SetTextFont(const std::string& name);
  void SetTextAlign(int32_t alignment);
  void SetTextFont(const std::shared_ptr<TFont>& font);

private:
  static constexpr int32_t kInteger = 0;
  static constexpr int32_t kDecimal = 2;

  void EF_Open();
  void EF_TextChange();
  void EF_LostFocus();
  void Event_Open();
  void Event_Activate();

  // Validates the whole text; cuts out the first bad character.
  bool EntryIsOk(const std::string& text);
  bool Expect(const std::string& character);
  bool RealExpect(const std::string& character);
  bool IntExpect(const std::string& character);
  // The number a text holds in the current mode.
  double NumberIn(const std::string& text) const;
  bool BelowMin(double x) const;
  bool AboveMax(double x) const;
  void ShowRangeWarning(double x);
  std::string NumberText(double x) const;
  void Step(int32_t direction);
  // The control around the field, with Margin on every side.
  void FitAroundField();
  void WriteSilently(const std::string& text);

  TextField& ef_;
  double Value = 0;
  int32_t State = 0;
  bool TextCanChange = false;
  int32_t Type = kInteger;
  int32_t IMaxValue = 0;
  double DMinValue = 0;
  bool HasMaxValue = false;
  bool HasMinValue = false;
  std::string StrMin;
  std::string StrMax;
  // The typed text now shown is outside the limits (or empty where 0 is), and was not taken.
  bool RangeRefused = false;
  // The refused text now shown has been warned about.
  bool WarningFired = false;
  double LastValue = -0.123456;
  Color BackColor;
  double DMaxValue = 0;
  int32_t IMinValue = 0;
};
