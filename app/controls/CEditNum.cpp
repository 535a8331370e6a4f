/*
 * Filters, judges and reports what is typed into a number field. EF_TextChange drives it: a small
 * state machine cuts out characters, then the text is tested as a number and against the limits,
 * and ends either in Value or as a reason in Refused. EF_LostFocus and CheckRange read that reason
 * later to decide on a warning. TextCanChange separates two ways of writing the field:
 * WriteSilently turns it off for the owner's values, while Step leaves it on. Type, set by the
 * SetValue overloads, selects the grammar, the limits and the step.
 */
#include "CEditNum.h"

#include <algorithm>
#include <cmath>

#include "Graphics.h"
#include "Int32Math.h"
#include "NumberText.h"
#include "StringFunctions.h"
#include "SystemFunctions.h"
#include "TFont.h"
#include "ZizurBasic.h"

namespace {
const Color kStandardTextColor = Color::FromHex(0x000000);
const Color kWarningTextColor = Color::FromHex(0xFF0000);

struct WarningTemplates {
  const char* Min;
  const char* Max;
  const char* NotANumber;
};

// The single comma of each template marks where the value (or the text) goes.
const WarningTemplates kTemplates[] = {
    {"The value (,) is less than the minimum allowed (", "The value (,) is greater than the maximum allowed (",
     "The text (,) is not a number."},
    {"La valeur (,) est inférieure au minimum permis (", "La valeur (,) est supérieure au maximum permis (",
     "Le texte (,) n'est pas un nombre."},
    {"Der Wert (,) ist kleiner als die minimal zulässige (", "Der Wert (,) ist größer als die maximal erlaubte (",
     "Der Text (,) ist keine Zahl."},
};

bool IsDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
bool IsSign(const std::string& c) { return c == "+" || c == "-"; }
bool IsPoint(const std::string& c) { return c == "." || c == ","; }
bool IsExponent(const std::string& c) { return c == "e" || c == "E"; }

// A text the grammar accepts that is a number, not one being typed ("-", ".", "1e", "1e-"):
// digits before the exponent mark, and after it when there is one.
bool IsWholeNumber(const std::string& text) {
  const size_t mark = text.find_first_of("eE");
  const size_t firstDigit = text.find_first_of("0123456789");
  // The grammar lets "-.e5" through, whose first digit comes after the mark, so it is refused
  // here. Without a mark, mark is npos and the comparison cannot be true.
  if (firstDigit == std::string::npos || firstDigit > mark) return false;
  return mark == std::string::npos || text.find_first_of("0123456789", mark) != std::string::npos;
}

// A sum beyond the 32-bit range stays at its end instead of wrapping to the other one.
int32_t SaturatedSum(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

CEditNum::CEditNum() : ef_(AddControl<TextField>("EF")) {
  SetWidth(80);
  SetHeight(22);
  ef_.SetLeft(0);
  ef_.SetTop(0);
  ef_.SetWidth(80);
  ef_.SetHeight(22);
  ef_.SetAlignment(2);
  ef_.Open = [this] { EF_Open(); };
  ef_.TextChange = [this] { EF_TextChange(); };
  ef_.LostFocus = [this] { EF_LostFocus(); };
  Open = [this] { Event_Open(); };
  Activate = [this] { Event_Activate(); };
}

void CEditNum::EF_Open() {
  ef_.SetTextFont("System");
  ef_.SetTextSize(0);
  ef_.SetTextColor(kStandardTextColor);
  ef_.SetBackColor(Color::FromHex(0xFFFFFF));
  ef_.SetBold(false);
  ef_.SetItalic(false);
  ef_.SetUnderline(false);
}

// TextCanChange is false until this runs or a value is written silently, so earlier changes of the
// text are ignored. The limit flags and the mask are reset here, so limits and a mask of the
// owner's own have to be set after Open.
void CEditNum::Event_Open() {
  SetLangage();
  TextCanChange = true;
  FitAroundField();
  AFormat = "-###.0##";
  EF_Open();
  HasMaxValue = false;
  HasMinValue = false;
}

void CEditNum::Event_Activate() {
  SetLangage();
  // Fits the height again to the field's present font; the width stays and a Margin below 5
  // becomes 5.
  Resize(Margin, ef_.Width());
}

// The field never shows one number and keeps another: what it shows after the change is
// either taken, or refused and marked red.
void CEditNum::EF_TextChange() {
  if (!TextCanChange) return;
  WarningFired = false;
  // Cleared before the checks, so a reason left by the previous text cannot outlive it.
  Refused = Refusal::None;
  if (Type != kInteger && Type != kDecimal) return;
  const std::string text = CutOutRefusedCharacters(ef_.Text());
  ef_.SetTextColor(kStandardTextColor);
  // An emptied field is a number being retyped, not a 0 the limits refuse.
  if (text.empty() && (BelowMin(0) || AboveMax(0))) {
    // Neither red nor a beep, but the reason is kept: with limits 5 to 200 an emptied field still
    // makes CheckRange answer false.
    Refused = Refusal::Range;
    return;
  }
  if (!text.empty() && !IsWholeNumber(text)) {
    Refuse(Refusal::NotANumber);
    return;
  }
  const double x = NumberIn(text);
  if (BelowMin(x) || AboveMax(x)) {
    Refuse(Refusal::Range);
    Beep();
    return;
  }
  // Reached only by an accepted text; a refused one leaves the former Value. With limits 5 to 200,
  // typing "12" first refuses 1 and keeps the old value, then takes 12.
  Value = x;
  if (Value != LastValue) {
    if (ValueChanged) ValueChanged(Value);
    LastValue = Value;
  }
}

// Only when the user moves on within the window: a window that is closed or left for another
// one takes the focus away too, and a cancelled dialog needs no warning. Once per text.
void CEditNum::EF_LostFocus() {
  if (!ef_.WindowIsActive() || Refused == Refusal::None || WarningFired) return;
  // Set before the box opens, so that a loss of focus raised while it is up does not warn again.
  // The next checked change of the text clears it.
  WarningFired = true;
  ShowWarning();
}

// Pasted or typed, every character the grammar refuses goes at once, with one beep; the caret
// stands where the last one stood.
std::string CEditNum::CutOutRefusedCharacters(const std::string& text) {
  // The whole text is scanned from the start state at each change, because a paste or a deletion
  // may alter it anywhere.
  State = 0;
  std::string kept;
  // Stays -1 as long as nothing is cut, which is how the end of the method knows to leave the
  // field alone.
  int32_t caret = -1;
  const int32_t count = Len(text);
  for (int32_t i = 1; i <= count; ++i) {
    const std::string character = Mid(text, i, 1);
    // A refused character leaves State as it was, so the next one is judged as if the refused one
    // were not there. In integer mode "1x2" becomes "12" with the caret at 1.
    if (Expect(character)) kept += character;
    else caret = Len(kept);
  }
  if (caret < 0) return text;
  Beep();
  // Written silently because this runs within the handling of a text change, and a checked write
  // would start that again.
  WriteSilently(kept);
  ef_.SetSelStart(caret);
  return kept;
}

void CEditNum::Refuse(Refusal why) {
  Refused = why;
  ef_.SetTextColor(kWarningTextColor);
}

bool CEditNum::Expect(const std::string& character) {
  return Type == kDecimal ? RealExpect(character) : IntExpect(character);
}

// State is 0 at the start, 1 in the whole part, 2 after the point, 3 right after the exponent mark
// and 4 within the exponent. "-1.5e-3" passes through 1, 1, 2, 2, 3, 4, 4.
bool CEditNum::RealExpect(const std::string& c) {
  switch (State) {
    case 0:
      if (IsSign(c) || IsDigit(c)) State = 1;
      else if (IsPoint(c)) State = 2;
      else return false;
      return true;
    case 1:
      if (IsDigit(c)) return true;
      if (IsPoint(c)) State = 2;
      else if (IsExponent(c)) State = 3;
      else return false;
      return true;
    case 2:
      if (IsDigit(c)) return true;
      if (!IsExponent(c)) return false;
      State = 3;
      return true;
    case 3:
      if (!IsSign(c) && !IsDigit(c)) return false;
      // A sign and a digit both lead to state 4, which takes digits only, so a second sign after
      // the mark is refused.
      State = 4;
      return true;
    case 4:
      return IsDigit(c);
    default:
      return false;
  }
}

// A sign counts only as the first character: of "+-5" the minus is cut and "+5" stays.
bool CEditNum::IntExpect(const std::string& c) {
  if (State == 0 && (IsSign(c) || IsDigit(c))) {
    State = 1;
    return true;
  }
  return State == 1 && IsDigit(c);
}

// Integer texts go through ToPixel just as in Step, so typing and stepping read the same number
// from the same text.
double CEditNum::NumberIn(const std::string& text) const {
  return Type == kDecimal ? CDbl(text) : ToPixel(Val(text));
}

// Strict, as in AboveMax: with a minimum of 5, 5 itself is accepted.
bool CEditNum::BelowMin(double x) const {
  return HasMinValue && x < (Type == kDecimal ? DMinValue : IMinValue);
}

bool CEditNum::AboveMax(double x) const {
  return HasMaxValue && x > (Type == kDecimal ? DMaxValue : IMaxValue);
}

// Answers from the reason stored at the last checked change; the text is not judged anew, so a
// limit set since then counts from the next change on.
bool CEditNum::CheckRange() {
  if (Refused == Refusal::None) return true;
  ShowWarning();
  return false;
}

void CEditNum::ShowWarning() {
  if (Refused == Refusal::NotANumber) {
    // The template is split at its comma and the text put between the halves: "The text (" + "1e"
    // + ") is not a number."
    MsgBox(NthField(StrNotANumber, ",", 1) + ef_.Text() + NthField(StrNotANumber, ",", 2));
    return;
  }
  const double x = NumberIn(ef_.Text());
  // The only other refusal is by range, so a number not below the minimum is taken to be above the
  // maximum.
  const bool below = BelowMin(x);
  const std::string& pattern = below ? StrMin : StrMax;
  const double limit = Type == kDecimal ? (below ? DMinValue : DMaxValue) : (below ? IMinValue : IMaxValue);
  MsgBox(NthField(pattern, ",", 1) + NumberText(x) + NthField(pattern, ",", 2) + NumberText(limit) + ")");
}

std::string CEditNum::NumberText(double x) const {
  return Type == kDecimal ? Format(x, "-#.000000e") : Str(ToPixel(x));
}

// Clears the refusal as well, since the text it belonged to is being replaced.
void CEditNum::WriteSilently(const std::string& text) {
  Refused = Refusal::None;
  TextCanChange = false;
  ef_.SetText(text);
  TextCanChange = true;
}

void CEditNum::SetValue(double value) {
  Value = value;
  WriteSilently(Format(value, AFormat));
  // The mode may change after the write because a silent write is not checked against the old one.
  // Value keeps the number unrounded, whatever digits the mask shows.
  Type = kDecimal;
}

void CEditNum::SetValue(int32_t value) {
  Value = value;
  WriteSilently(Str(static_cast<double>(value)));
  Type = kInteger;
}

void CEditNum::SetMaxValue(int32_t value) {
  IMaxValue = value;
  HasMaxValue = true;
}

void CEditNum::SetMaxValue(double value) {
  DMaxValue = value;
  HasMaxValue = true;
}

void CEditNum::SetMinValue(int32_t value) {
  IMinValue = value;
  HasMinValue = true;
}

void CEditNum::SetMinValue(double value) {
  DMinValue = value;
  HasMinValue = true;
}

void CEditNum::SetLangage() {
  // An unknown language keeps the templates already chosen, and keeps the index within kTemplates.
  if (ZizurBasic::Langage < 0 || ZizurBasic::Langage > 2) return;
  StrMin = kTemplates[ZizurBasic::Langage].Min;
  StrMax = kTemplates[ZizurBasic::Langage].Max;
  StrNotANumber = kTemplates[ZizurBasic::Langage].NotANumber;
}

// The sign is dropped because Step supplies the direction; a negative step would swap Increase and
// Decrease.
void CEditNum::SetStep(double step) { DPas = std::fabs(step); }
void CEditNum::SetStep(int32_t step) { IPas = step < 0 ? Int32::Neg(step) : step; }

void CEditNum::Increase() { Step(1); }
void CEditNum::Decrease() { Step(-1); }

// The text is written with TextCanChange on, so it is validated and reported like typing.
void CEditNum::Step(int32_t direction) {
  const std::string text = ef_.Text();
  if (Type == kInteger) {
    // Starts from the text shown, not from Value, so a refused text is stepped from as well. With
    // a maximum of 200 and a step of 10, 195 goes to 205 and is brought back to 200.
    int32_t n = SaturatedSum(ToPixel(Val(text)), direction > 0 ? IPas : Int32::Neg(IPas));
    if (HasMaxValue && n > IMaxValue) n = IMaxValue;
    if (HasMinValue && n < IMinValue) n = IMinValue;
    ef_.SetText(Str(n));
    Value = n;
  } else if (Type == kDecimal) {
    double d = CDbl(text) + direction * DPas;
    if (HasMaxValue && d > DMaxValue) d = DMaxValue;
    if (HasMinValue && d < DMinValue) d = DMinValue;
    ef_.SetText(Format(d, AFormat));
    // Assigned after the write, because the text change handler stores the number as read back
    // from the masked text, which may have fewer digits than d.
    Value = d;
  }
}

void CEditNum::Resize(int32_t margin, int32_t width) {
  ef_.SetWidth(width);
  ::Graphics& g = *Graphics();
  g.TextFont = ef_.TextFont();
  g.TextSize = ToPixel(ef_.TextSize());
  g.Bold = ef_.Bold();
  g.Italic = ef_.Italic();
  g.Underline = ef_.Underline();
  ef_.SetHeight(ToPixel(1.5 * g.TextHeight()));
  // Has to precede FitAroundField, which reads Margin: a field 80 wide with a margin of 5 makes a
  // control 90 wide.
  Margin = std::max(margin, 5);
  FitAroundField();
}

void CEditNum::FitAroundField() {
  SetWidth(Int32::Add(ef_.Width(), Int32::Mul(2, Margin)));
  SetHeight(Int32::Add(ef_.Height(), Int32::Mul(2, Margin)));
  ef_.SetTop(Margin);
  ef_.SetLeft(Margin);
}

void CEditNum::SetTextColor(Color color) { ef_.SetTextColor(color); }
void CEditNum::SetBackColor(Color color) { BackColor = color; }
void CEditNum::SetTextBold(bool bold) { ef_.SetBold(bold); }
void CEditNum::SetTextItalic(bool italic) { ef_.SetItalic(italic); }
void CEditNum::SetTextUnderline(bool underline) { ef_.SetUnderline(underline); }
void CEditNum::SetTextSize(int32_t size) { ef_.SetTextSize(size); }
void CEditNum::SetTextFont(const std::string& name) { ef_.SetTextFont(name); }
void CEditNum::SetTextAlign(int32_t alignment) { ef_.SetAlignment(alignment); }

// Copies the attributes into the field and keeps no hold on the font object, so later changes to
// it do not show here.
void CEditNum::SetTextFont(const std::shared_ptr<TFont>& font) {
  const TFont& f = Deref(font);
  SetTextFont(f.Name);
  SetTextSize(f.Size);
  SetTextColor(f.Colour);
  SetTextBold(f.Bold);
  SetTextItalic(f.Italic);
  SetTextUnderline(f.UnderLine);
}
