// Line breaking with DejaVu Sans as "System", size 12, no margin (so the wrap limit is the
// width less 2). Widths used: "The quick" 58.2, "The quick bro" 81.6, "it is well-" 53.4,
// "it is well-k" 60.3, "first-sec" 48.0, "  ab" 22.6, "  abc" 29.2, "a" 7.3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderingFixtures.h"
#include "TTextAreaPict.h"

namespace {
struct Layout {
  std::vector<std::string> Lines;
  std::vector<int32_t> Alignments;
};

Layout Wrap(const std::string& text, int32_t width, int32_t justification) {
  TTextAreaPict area;
  area.Init(SystemFont(12), text, width);
  area.Wrap(justification);
  Layout layout;
  for (const auto& line : area.Ligne) {
    layout.Lines.push_back(line->Texte);
    layout.Alignments.push_back(line->Alignement);
  }
  return layout;
}

struct LayoutCase {
  const char* Name;
  std::string Text;
  int32_t Width;
  std::vector<std::string> Lines;
};

const LayoutCase kCases[] = {
    {"fits on one line", "Hello world", 100, {"Hello world"}},
    {"breaks at a space", "The quick brown fox", 80, {"The quick", "brown fox"}},
    {"keeps one of two spaces", "The quick  brown", 80, {"The quick", " brown"}},
    {"breaks after a hyphen", "it is well-known", 60, {"it is well-", "known"}},
    {"CR LF paragraphs", "one\r\ntwo", 100, {"one", "two"}},
    {"CR paragraphs", "one\rtwo", 100, {"one", "two"}},
    {"LF paragraphs", "one\ntwo", 100, {"one", "two"}},
    {"CR chosen, LF kept", "one\rtwo\nthree", 100, {"one", "two\nthree"}},
    {"CR LF chosen, lone CR kept", "a\rb\r\nc", 100, {"a\rb", "c"}},
    {"empty paragraph", "one\n\ntwo", 100, {"one", "", "two"}},
    {"delimiter at the end", "one\n", 100, {"one", ""}},
    {"empty text", "", 100, {""}},
    {"hard break ignores hyphens", "first-second-third", 50, {"first-sec", "ond-thir", "d"}},
    // Faults the plain rule has: a box narrower than one character, and spaces only at the
    // start of an overflowing line. Every line still takes a character.
    {"narrower than a character", "ab", 5, {"a", "b", ""}},
    {"spaces only at the start", "  abcde", 30, {"  ab", "cde"}},
};

TEST(TTextAreaPictLayout, BreaksTextsIntoTheExpectedLines) {
  for (const LayoutCase& c : kCases) EXPECT_EQ(Wrap(c.Text, c.Width, 0).Lines, c.Lines) << c.Name;
}

TEST(TTextAreaPictLayout, CutsAWordWiderThanTheBoxIntoPiecesThatFit) {
  const std::string word = "abcdefghijklmnopqrstuvwxyz";
  const Layout layout = Wrap(word, 30, 0);
  TTextAreaPict measure;
  measure.Init(SystemFont(12), "", 30);
  std::string joined;
  for (const std::string& line : layout.Lines) {
    EXPECT_LE(static_cast<int32_t>(measure.G->StringWidth(line)), 28) << line;
    joined += line;
  }
  EXPECT_EQ(joined, word);
  EXPECT_GT(layout.Lines.size(), 3u);
}

TEST(TTextAreaPictLayout, JustifiesEveryBrokenLineButTheLastOfItsParagraph) {
  EXPECT_EQ(Wrap("The quick brown fox\nHello world", 80, 3).Alignments, (std::vector<int32_t>{3, 0, 0}));
  EXPECT_EQ(Wrap("The quick brown fox", 80, 1).Alignments, (std::vector<int32_t>{1, 1}));
}

TEST(TTextAreaPictLayout, MarginNarrowsTheLines) {
  TTextAreaPict area;
  area.Margin = 40;
  area.Init(SystemFont(12), "Hello world", 100);
  area.Wrap(0);
  ASSERT_EQ(area.Ligne.size(), 2u);
  EXPECT_EQ(area.Ligne[0]->Texte, "Hello");
}
}  // namespace
