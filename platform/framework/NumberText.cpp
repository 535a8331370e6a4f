#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

// std::to_chars and std::from_chars do the binary-decimal conversions: they are exact and
// never look at a locale.

namespace {

// A finite number as decimal digits: |value| = 0.digits x 10^pointPos. Zero has no digits.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int pointPos = 0;
};

void DropTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

DecimalDigits ShortestDigits(double value) {
  char buffer[64];
  const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                  std::chars_format::scientific).ptr;
  DecimalDigits d;
  d.negative = std::signbit(value);
  const char* p = buffer;  // "d.ddde+xx"
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') d.digits.push_back(*p);
  int exponent = 0;
  std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
  d.pointPos = exponent + 1;
  DropTrailingZeros(d);
  return d;
}

// Keeps the first `count` digits, rounding half away from zero.
void KeepLeadingDigits(DecimalDigits& d, int count) {
  if (count >= static_cast<int>(d.digits.size())) return;
  if (count < 0) {
    d.digits.clear();
    return;
  }
  const bool roundUp = d.digits[count] >= '5';
  d.digits.resize(count);
  if (roundUp) {
    int i = count - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointPos;
    }
  }
  DropTrailingZeros(d);
}

// The digits before the point; empty when the value is below 1.
std::string WholeDigits(const DecimalDigits& d) {
  if (d.digits.empty() || d.pointPos <= 0) return "";
  std::string whole = d.digits.substr(0, d.pointPos);
  whole.append(d.pointPos - whole.size(), '0');
  return whole;
}

// `count` digits from index `first` on, with zeros where the value has none.
std::string DigitsFrom(const DecimalDigits& d, int first, int count) {
  std::string digits;
  for (int k = first; k < first + count; ++k)
    digits.push_back(k >= 0 && k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0');
  return digits;
}

std::string ExponentText(int exponent, char mark) {
  return std::string(1, mark) + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
}

std::string WithPoint(const std::string& whole, const std::string& fraction) {
  return fraction.empty() ? whole : whole + "." + fraction;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// Str of a finite non-zero value, without its sign.
std::string DefaultForm(DecimalDigits d) {
  if (d.pointPos >= static_cast<int>(d.digits.size()) && d.pointPos <= 15) return WholeDigits(d);
  KeepLeadingDigits(d, 7);
  const int exponent = d.pointPos - 1;
  if (exponent < -4 || exponent >= 7)
    return WithPoint(d.digits.substr(0, 1), d.digits.substr(1)) + ExponentText(exponent, 'e');
  const std::string whole = WholeDigits(d);
  const int fractionCount = std::max(0, static_cast<int>(d.digits.size()) - d.pointPos);
  return WithPoint(whole.empty() ? "0" : whole, DigitsFrom(d, d.pointPos, fractionCount));
}

struct NumberMask {
  std::string prefix, suffix;  // literal text around the number
  int minWholeDigits = 0;
  int minFractionDigits = 0;
  int maxFractionDigits = 0;
  char exponentMark = 0;  // 'e' or 'E' for scientific notation, else 0
};

NumberMask ParseMask(const std::string& mask) {
  NumberMask m;
  std::size_t i = mask.find_first_of("#0.");
  m.prefix = mask.substr(0, i);
  bool afterPoint = false;
  for (; i < mask.size(); ++i) {
    const char c = mask[i];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
    } else if (c == '#' || c == '0') {
      if (afterPoint) ++m.maxFractionDigits;
      // A required fraction digit makes every fraction digit before it required too.
      if (afterPoint && c == '0') m.minFractionDigits = m.maxFractionDigits;
      if (!afterPoint && c == '0') ++m.minWholeDigits;
    } else {
      break;
    }
  }
  if (i < mask.size() && (mask[i] == 'e' || mask[i] == 'E')) m.exponentMark = mask[i++];
  if (i < mask.size()) m.suffix = mask.substr(i);
  return m;
}

// The fraction digits the mask writes, starting at digit index `first`: the optional ones
// only when not zero.
std::string MaskedFraction(const DecimalDigits& d, const NumberMask& m, int first) {
  std::string fraction = DigitsFrom(d, first, m.maxFractionDigits);
  while (static_cast<int>(fraction.size()) > m.minFractionDigits && fraction.back() == '0')
    fraction.pop_back();
  return fraction;
}

std::string FixedForm(DecimalDigits& d, const NumberMask& m) {
  KeepLeadingDigits(d, d.pointPos + m.maxFractionDigits);
  std::string whole = WholeDigits(d);
  if (static_cast<int>(whole.size()) < m.minWholeDigits)
    whole.insert(0, m.minWholeDigits - whole.size(), '0');
  const std::string number = WithPoint(whole, MaskedFraction(d, m, d.pointPos));
  return number.empty() ? "0" : number;
}

std::string ScientificForm(DecimalDigits& d, const NumberMask& m) {
  KeepLeadingDigits(d, 1 + m.maxFractionDigits);
  const int exponent = d.digits.empty() ? 0 : d.pointPos - 1;
  return WithPoint(DigitsFrom(d, 0, 1), MaskedFraction(d, m, 1)) + ExponentText(exponent, m.exponentMark);
}

std::string WithSignMarks(std::string text, const std::string& sign) {
  for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + sign.size()))
    text.replace(at, 1, sign);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The longest leading number of the text; see Val. `commaIsPoint` lets "," stand for ".".
double ReadLeadingNumber(const std::string& text, bool commaIsPoint) {
  std::size_t i = 0;
  auto at = [&text](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (at(i) == ' ' || at(i) == '\t') ++i;
  std::string number;  // the number in the form from_chars reads: no "+", "." as the point
  if (at(i) == '-') number += '-';
  if (at(i) == '-' || at(i) == '+') ++i;
  // order: the power of ten of the first significant digit, to tell overflow from underflow.
  bool anyDigit = false, significant = false;
  int order = 0;
  for (; IsDigit(at(i)); ++i) {
    number += at(i);
    anyDigit = true;
    significant = significant || at(i) != '0';
    if (significant) ++order;
  }
  if (at(i) == '.' || (commaIsPoint && at(i) == ',')) {
    number += '.';
    for (++i; IsDigit(at(i)); ++i) {
      number += at(i);
      anyDigit = true;
      significant = significant || at(i) != '0';
      if (!significant) --order;
    }
  }
  if (!anyDigit) return 0;
  int exponent = 0;
  if (at(i) == 'e' || at(i) == 'E') {
    std::size_t j = i + 1;
    const bool negativeExponent = at(j) == '-';
    if (at(j) == '-' || at(j) == '+') ++j;
    if (IsDigit(at(j))) number += negativeExponent ? "e-" : "e";
    for (; IsDigit(at(j)); ++j) {
      number += at(j);
      exponent = std::min(exponent * 10 + (at(j) - '0'), 100000);
    }
    if (negativeExponent) exponent = -exponent;
  }
  double value = 0;
  if (std::from_chars(number.data(), number.data() + number.size(), value).ec ==
      std::errc::result_out_of_range) {
    value = order + exponent > 0 ? HUGE_VAL : 0.0;
    if (number[0] == '-') value = -value;
  }
  return value;
}

}  // namespace

std::string Str(std::int32_t value) { return std::to_string(value); }

std::string Str(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const DecimalDigits d = ShortestDigits(value);
  if (d.digits.empty()) return "0";
  return (d.negative ? "-" : "") + DefaultForm(d);
}

std::string Format(double value, const std::string& mask) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const NumberMask m = ParseMask(mask);
  DecimalDigits d = ShortestDigits(value);
  const std::string number = m.exponentMark ? ScientificForm(d, m) : FixedForm(d, m);
  const std::string sign = d.negative && !d.digits.empty() ? "-" : "";
  const bool maskPlacesSign = (m.prefix + m.suffix).find('-') != std::string::npos;
  return WithSignMarks(m.prefix, sign) + (maskPlacesSign ? "" : sign) + number +
         WithSignMarks(m.suffix, sign);
}

double Val(const std::string& text) { return ReadLeadingNumber(text, false); }

double CDbl(const std::string& text) { return ReadLeadingNumber(text, true); }
