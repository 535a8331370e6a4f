/*
 * Pins down how numbers become text and text becomes numbers: Str and Format write, Val and CDbl
 * read. Most tests walk a table of literal inputs and exact results. Two others send values
 * through a writer and back through a reader. The last one takes a set of conversions first,
 * switches the process to French and then German, and expects the same strings again.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "NumberText.h"

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

TEST(NumberText, StrWritesIntegersAndDoublesInTheirDefaultForm) {
  EXPECT_EQ(Str(0), "0");
  EXPECT_EQ(Str(-5), "-5");
  // The smallest int32_t has no positive counterpart, so code that negates before writing digits
  // would overflow here.
  EXPECT_EQ(Str(std::numeric_limits<int32_t>::min()), "-2147483648");
  struct Case { double in; const char* out; };
  // Whole values below 1e15 keep all their digits; others are rounded to seven significant digits,
  // so 1234567.8 gives 1234568 but 12345678.9 needs an exponent. Rounding can itself bring the
  // exponent in: 9999999.7 becomes 1e+7. Negative zero loses its sign.
  const Case cases[] = {
      {0.0, "0"},           {-0.0, "0"},          {3.0, "3"},
      {-12345678.0, "-12345678"},                 {999999999999999.0, "999999999999999"},
      {1e15, "1e+15"},      {1e20, "1e+20"},      {3.14159265, "3.141593"},
      {0.5, "0.5"},         {-1.25, "-1.25"},     {0.1 + 0.2, "0.3"},
      {0.0001, "0.0001"},   {0.00001, "1e-5"},    {1234567.8, "1234568"},
      {12345678.9, "1.234568e+7"},                {9999999.7, "1e+7"},
      {NAN, "NAN"},         {kInfinity, "INF"},   {-kInfinity, "-INF"},
  };
  for (const Case& c : cases) EXPECT_EQ(Str(c.in), c.out) << c.in;
}

TEST(NumberText, FormatWritesEveryMaskTheProgramUses) {
  struct Case { double in; const char* mask; const char* out; };
  // A 0 in the mask forces a digit and a # does not, so 0.5 by ###.000 has nothing before the
  // point. Integer digits beyond the mask are still written, as for 1234.5. Halves round away from
  // zero in decimal: 2.675 gives 2.68 although the nearest double lies slightly below it. A value
  // that rounds to zero drops its minus sign, and 999999.99999 carries into the exponent as
  // 1.000000e+6.
  const Case cases[] = {
      {1.0, "###.000", "1.000"},
      {0.5, "###.000", ".500"},
      {0.9996, "###.000", "1.000"},
      {0.0, "###.000", ".000"},
      {135.0, "###.00000", "135.00000"},
      {1.968503937007874, "###.00000", "1.96850"},
      {50.0, "###.0", "50.0"},
      {1.25, "###.0", "1.3"},
      {199.96, "###.0", "200.0"},
      {7.874015748031496, "###.00", "7.87"},
      {2.675, "###.00", "2.68"},
      {-2.5, "###.00", "-2.50"},
      {3.5, "-###.0##", "3.5"},
      {-3.5, "-###.0##", "-3.5"},
      {3.0, "-###.0##", "3.0"},
      {1.23456, "-###.0##", "1.235"},
      {1234.5, "-###.0##", "1234.5"},
      {-0.0001, "-###.0##", ".0"},
      {12.5, "-#####.0###", "12.5"},
      {-0.123456, "-#####.0###", "-.1235"},
      {1000.0, "-#.000000e", "1.000000e+3"},
      {-0.00012345678, "-#.000000e", "-1.234568e-4"},
      {999999.99999, "-#.000000e", "1.000000e+6"},
      {0.0, "-#.000000e", "0.000000e+0"},
      {0.5, "0.00", "0.50"},
      {3.0, "#.##", "3"},
      {-2.0, "#.0 mm", "-2.0 mm"},
      {NAN, "###.0", "NAN"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.in, c.mask), c.out) << c.in << " by " << c.mask;
}

TEST(NumberText, ValReadsTheLeadingNumberAndNeverFails) {
  struct Case { const char* in; double out; };
  // Reading skips leading blanks and stops at the first character that cannot continue the number.
  // An exponent without digits is ignored, so 1e+ gives 1. Too large a value becomes infinity, but
  // a zero mantissa stays zero whatever its exponent.
  const Case cases[] = {
      {"", 0},          {"abc", 0},         {"-", 0},           {".", 0},
      {"+e", 0},        {"&hFF", 0},        {"  12abc", 12},    {"\t7", 7},
      {"00012", 12},    {"-3.5e2x", -350},  {"1e3", 1000},      {"2E-1", 0.2},
      {"1e", 1},        {"1e+", 1},         {"+.5", 0.5},       {"5.", 5},
      {"-.5", -0.5},    {"1.5.6", 1.5},     {"12 34", 12},      {"1,25", 1},
      {"1e999", kInfinity},                 {"-1e999", -kInfinity},
      {"1e-999", 0},    {"0.000e99999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Val(c.in), c.out) << c.in;
}

TEST(NumberText, CDblAlsoTakesACommaAsTheDecimalPoint) {
  EXPECT_EQ(CDbl("1,25"), 1.25);
  EXPECT_EQ(CDbl("-,5e1"), -5.0);
  // Without a comma in the text, both readers must agree.
  for (const char* text : {"", "-", "2E-7", " 3.5x", "1e"}) EXPECT_EQ(CDbl(text), Val(text)) << text;
}

TEST(NumberText, WhatFormatWritesReadsBackWithCDbl) {
  for (const char* mask : {"-###.0##", "###.0", "###.00", "-#####.0###", "-#.000000e"})
    for (double v : {0.0, 0.25, -3.5, 1.968503937007874, 123.456789, -1e-3})
      EXPECT_NEAR(CDbl(Format(v, mask)), v, 0.05) << v << " by " << mask;
}

TEST(NumberText, StrAndValAgreeOnWholeNumbers) {
  for (int32_t n : {0, 1, -1, 150, -50, 12345678, std::numeric_limits<int32_t>::max(),
                    std::numeric_limits<int32_t>::min()}) {
    // Ten-digit values survive only because whole doubles are not cut to seven digits.
    EXPECT_EQ(Val(Str(n)), n);
    EXPECT_EQ(Val(Str(static_cast<double>(n))), n);
  }
}

namespace {
std::vector<std::string> ConversionSamples() {
  return {Str(1234.5),           Str(-0.25),           Format(1234.5, "-###.0##"),
          Format(0.5, "###.000"), Format(1000, "-#.000000e"), Str(Val("3.25")),
          Str(CDbl("3,25")),     Str(Val("1.5e3"))};
}
}  // namespace

TEST(NumberText, ConversionsIgnoreTheLocale) {
  // Taken before the locale changes, as the reference for both rounds.
  const std::vector<std::string> underC = ConversionSamples();
  const struct { const char* name; QLocale::Language language; QLocale::Territory territory; } locales[] = {
      {"fr_FR.UTF-8", QLocale::French, QLocale::France},
      {"de_DE.UTF-8", QLocale::German, QLocale::Germany},
  };
  for (const auto& l : locales) {
    // The locale may not be installed; the conversions must not depend on it either way.
    std::setlocale(LC_ALL, l.name);
    // Qt keeps a default locale apart from the C library's, so both are switched.
    QLocale::setDefault(QLocale(l.language, l.territory));
    EXPECT_EQ(ConversionSamples(), underC) << l.name;
  }
  // Both settings are process-wide and would otherwise carry over into later tests.
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());
}
