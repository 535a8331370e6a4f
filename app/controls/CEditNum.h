#pragma once
// A one-line entry field for a whole or a decimal number. Every change of the text is checked
// against the grammar of the mode: the characters that break it are cut out at once, with a
// beep, however they came (typed or pasted). A number outside the limits (with a beep) and a
// text that is not yet a number ("-", "1e") turn red and are not taken; the warning comes when
// the user leaves the field, once per text, or each time the owner asks with CheckRange before
// confirming, so that typing "12" into a 5 to 200 field is never interrupted after the "1". The
// field never shows one number while it holds another. An accepted value that differs from the
// one reported last is reported by ValueChanged. SetValue shows a value silently and chooses
// the mode.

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
  // While the field shows a typed text it refused (outside the limits, or no number), shows
  // the warning that says why, at every call, and answers false; true otherwise. Values set by
  // the owner are never refused.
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

  enum class Refusal { None, Range, NotANumber };

  // The text with every character the grammar refuses cut out, written back when any was.
  std::string CutOutRefusedCharacters(const std::string& text);
  void Refuse(Refusal why);
  void ShowWarning();
  bool Expect(const std::string& character);
  bool RealExpect(const std::string& character);
  bool IntExpect(const std::string& character);
  // The number a text holds in the current mode.
  double NumberIn(const std::string& text) const;
  bool BelowMin(double x) const;
  bool AboveMax(double x) const;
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
  std::string StrNotANumber;
  // Why the typed text now shown was not taken: outside the limits (or empty where 0 is), or
  // not a number.
  Refusal Refused = Refusal::None;
  // Leaving the field has warned about the refused text now shown.
  bool WarningFired = false;
  double LastValue = -0.123456;
  Color BackColor;
  double DMaxValue = 0;
  int32_t IMinValue = 0;
};
