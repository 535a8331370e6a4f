// Line breaking with DejaVu Sans as "System", size 12, no margin (so the wrap limit is the
// width less 2). Widths used: "The quick" 58.2, "The quick bro" 81.6, "it is well-" 53.4,
// "it is well-k" 60.3, "first-sec" 48.0, "  ab" 22.6, "  abc" 29.2, "a" 7.3.

#include <gtest/gtest.h>

#include <memory>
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

// The layout searches for where each line overflows, measuring a few of its prefixes; it must
// find the lines, and so draw the pixels, of measuring every prefix in turn: with kerning,
// ligatures, accents, scripts that change shape, words wider than the box and paragraphs,
// in several faces, at every narrow width and at many wider ones.
TEST(TTextAreaPictLayout, SearchingWhereLinesOverflowFindsTheLinesOfMeasuringEveryPrefix) {
  const std::string texts[] = {
      "AVAVAV WAVE To Ty Yo LT'A P. F, r. y. \"quoted\" Wo Vo",
      "office affluent fjord waffle ffl ffi fi fl",
      "\u00C9l\u00E8ve \u00E0 l'\u00E9cole, o\u00F9 \u00E7a? Gr\u00F6\u00DFe, Stra\u00DFe! \u0152uvre \u0141\u00F3d\u017A",
      "Annotation 1234, a line of ordinary length",
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ",
      "one two\r\nthree  four five\r\n\r\nsix-seven-eight nine.",
      "  leading spaces,   and trailing   ",
      "well-known, self-evident: yes! no? maybe. a.b.c.d.e.f.g.h",
      "x",
      "\u4E2D\u6587\u5B57\u5E55\u3068\u65E5\u672C\u8A9E\u306E\u304B\u306A\u30AB\u30CA",
      "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 \u0627\u0644\u062C\u0645\u064A\u0644",
      "cafe\u0301 re\u0301sume\u0301 na\u0131\u0308ve",
      "tab\there no\u00A0break soft\u00ADhyphen",
  };
  struct Face {
    const char* Name;
    int32_t Size;
    bool Bold;
    bool Italic;
  };
  const Face faces[] = {{"System", 12, false, false}, {"System", 17, true, true}, {"DejaVu Serif", 14, false, false}, {"Nimbus Sans", 13, false, true}};
  const auto layOut = [](const Face& face, const std::string& text, int32_t width, int32_t justification, bool everyPrefix) {
    auto font = SystemFont(face.Size);
    font->Name = face.Name;
    font->Bold = face.Bold;
    font->Italic = face.Italic;
    auto area = std::make_unique<TTextAreaPict>();
    area->MeasureEveryPrefix = everyPrefix;
    area->Margin = 3;
    area->Init(font, text, width);
    area->Wrap(justification);
    return area;
  };
  for (const Face& face : faces) {
    for (const std::string& text : texts) {
      for (int32_t width = 1; width <= 320; width += width < 40 ? 1 : 7) {
        const int32_t justification = width % 4;
        const auto searched = layOut(face, text, width, justification, false);
        const auto scanned = layOut(face, text, width, justification, true);
        ASSERT_EQ(searched->Ligne.size(), scanned->Ligne.size()) << face.Name << " " << text << " " << width;
        for (size_t i = 0; i < searched->Ligne.size(); ++i) {
          EXPECT_EQ(searched->Ligne[i]->Texte, scanned->Ligne[i]->Texte) << face.Name << " " << text << " " << width;
          EXPECT_EQ(searched->Ligne[i]->Alignement, scanned->Ligne[i]->Alignement) << face.Name << " " << text << " " << width;
        }
        if (width % 10 != 0) continue;
        searched->DrawText(Color::FromHex(0xFFFFF0), 3, Color::FromHex(0x404040));
        scanned->DrawText(Color::FromHex(0xFFFFF0), 3, Color::FromHex(0x404040));
        EXPECT_TRUE(SamePixels(searched->TextPict, scanned->TextPict)) << face.Name << " " << text << " " << width;
      }
    }
  }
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
