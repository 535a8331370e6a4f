/*
 * Checks text functions that count characters in UTF-8 strings, with positions starting at 1, and
 * that ignore case beyond ASCII when they search, split or compare. The samples mix characters of
 * one to four bytes, so an offset counted in bytes gives a visibly wrong result. Several rows hold
 * malformed bytes or out-of-range positions, which must yield a defined result and not an error.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "StringFunctions.h"

namespace {
// a, é (2 bytes), € (3 bytes), 😀 (4 bytes), b.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";
const std::string kEAcute = "\xC3\xA9";
const std::string kEuro = "\xE2\x82\xAC";
const std::string kEmoji = "\xF0\x9F\x98\x80";
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
}  // namespace

TEST(StringFunctions, LenCountsCharactersNotBytes) {
  struct Case { std::string in; int32_t out; };
  // The last row is a euro sign missing its third byte: one for the letter and one for each stray
  // byte make 3.
  const Case cases[] = {
      {"", 0}, {"abc", 3}, {kMixed, 5}, {"\xFF", 1}, {"a\xE2\x82", 3},  // stray bytes count one each
  };
  for (const Case& c : cases) EXPECT_EQ(Len(c.in), c.out) << c.in;
}

TEST(StringFunctions, LeftRightAndMidCutAtCharacters) {
  struct Case { std::string got, expected; };
  // Out-of-range arguments are clamped: a start of 0 counts as 1 and still yields the full length
  // asked for. With both start and length at the largest int32_t, adding them would overflow, so
  // the end must not be computed that way.
  const Case cases[] = {
      {Left(kMixed, 2), "a" + kEAcute},
      {Left(kMixed, 0), ""},
      {Left(kMixed, -1), ""},
      {Left(kMixed, 9), kMixed},
      {Right(kMixed, 2), kEmoji + "b"},
      {Right(kMixed, 0), ""},
      {Right(kMixed, kMaxInt), kMixed},
      {Mid(kMixed, 2), kEAcute + kEuro + kEmoji + "b"},
      {Mid(kMixed, 3, 2), kEuro + kEmoji},
      {Mid(kMixed, 0, 2), "a" + kEAcute},
      {Mid(kMixed, 4, 100), kEmoji + "b"},
      {Mid(kMixed, 6), ""},
      {Mid(kMixed, 2, 0), ""},
      {Mid(kMixed, kMaxInt, kMaxInt), ""},
      {Mid("a\xFF" "b", 2, 1), "\xFF"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(StringFunctions, InStrFindsCharacterPositionsIgnoringCase) {
  struct Case { int32_t got, expected; };
  // Zero means not found, and an empty search text is never found. A start position only limits
  // where the search begins; the result still counts from the beginning of the text, so searching
  // from 2 finds the second word at 6. A start below 1 searches from the first character.
  const Case cases[] = {
      {InStr(kMixed, kEuro), 3},
      {InStr(kMixed, "B"), 5},
      {InStr(kMixed, "x"), 0},
      {InStr(kMixed, ""), 0},
      {InStr(9, kMixed, "b"), 0},
      {InStr(-3, kMixed, "A"), 1},
      {InStr("\xC3\x89lan " + kEAcute + "lan", kEAcute + "LAN"), 1},     // Élan élan
      {InStr(2, "\xC3\x89lan " + kEAcute + "lan", kEAcute + "LAN"), 6},
      {InStr("\xCE\xBF\xCE\xB4\xCF\x8C\xCF\x82", "\xCE\xA3"), 4},     // final sigma of οδός matches Σ
      {InStr("a\xFF" "b", "b"), 3},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST(StringFunctions, FieldsKeepEmptyOnesAndCountCharacters) {
  struct Case { std::string text, separator; int32_t count; int32_t n; std::string field; };
  // Empty text has no fields, yet a lone separator has two empty ones. A field number out of range
  // gives the same empty string as an empty field, so only CountFields tells them apart. An empty
  // separator leaves the text whole, and separators match in either case.
  const Case cases[] = {
      {"2.0.5", ".", 3, 2, "0"},
      {"2.0", ".", 2, 3, ""},
      {"a,,b", ",", 3, 2, ""},
      {"a,,b", ",", 3, 3, "b"},
      {"a,,b", ",", 3, 0, ""},
      {",", ",", 2, 2, ""},
      {"", ",", 0, 1, ""},
      {"abc", ",", 1, 1, "abc"},
      {"abc", "", 1, 1, "abc"},
      {"a::b::c", "::", 3, 3, "c"},
      {"aXbxc", "x", 3, 3, "c"},
      {kEAcute + kEuro + kEmoji + kEAcute + kEuro, kEmoji, 2, 2, kEAcute + kEuro},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountFields(c.text, c.separator), c.count) << c.text;
    EXPECT_EQ(NthField(c.text, c.separator, c.n), c.field) << c.text << " field " << c.n;
  }
}

TEST(StringFunctions, CompareTextIgnoresCaseInEveryAlphabet) {
  struct Case { std::string a, b; int32_t order; };
  // The order is exactly -1, 0 or 1. By raw bytes B would come before a, but ignoring case it
  // comes after.
  const Case cases[] = {
      {"abc", "ABC", 0},
      {"\xC3\x89t\xC3\xA9", "\xC3\x89T\xC3\x89", 0},  // Été, ÉTÉ
      {"\xCE\xA9", "\xCF\x89", 0},                    // Ω, ω
      {"a", "b", -1},
      {"B", "a", 1},
      {"ab", "abc", -1},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareText(c.a, c.b), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(TextEquals(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
  }
}

TEST(StringFunctions, EndsWithTextIgnoresCase) {
  struct Case { std::string text, ending; bool ends; };
  // With an ending longer than the text, subtracting the lengths gives a negative start, which
  // must count as no match.
  const Case cases[] = {
      {"Plan.QORV", ".qorv", true},
      {"photo.jpg", ".jpeg", false},
      {"jpg", ".jpg", false},                      // shorter than the ending
      {".jpg", ".jpg", true},
      {"\xC3\x89T\xC3\x89", "t\xC3\xA9", true},  // ÉTÉ ends with té
      {"anything", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(EndsWithText(c.text, c.ending), c.ends) << c.text << " / " << c.ending;
}
