#include "TTextAreaPict.h"

#include <algorithm>
#include <cmath>

#include "Graphics.h"
#include "Int32Math.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "StringFunctions.h"

namespace {
const std::string kSeparators = " .,:?!-";
// What the surfaces draw a text size of 0 at.
constexpr int32_t kDefaultTextSize = 12;
const std::string kSpace = " ";

// A character takes 4 bytes at most: the first of the next 4 bytes is the next character.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> chars;
  for (std::size_t at = 0; at < text.size(); at += chars.back().size()) chars.push_back(Mid(text.substr(at, 4), 1, 1));
  return chars;
}

// Whether every character added to a line of these characters makes it wider (or leaves it
// as wide): true of the letters, digits, punctuation and spaces of Western texts, whose glyphs
// all advance the pen by more than any kerning takes back. Combining marks, invisible
// characters, tabs and the scripts whose letters change shape with their neighbours are left
// out.
bool WidensWithEveryCharacter(const std::vector<std::string>& chars) {
  return std::all_of(chars.begin(), chars.end(), [](const std::string& c) {
    const auto byte = [&c](std::size_t i) { return static_cast<unsigned char>(c[i]); };
    if (c.size() == 1) return byte(0) >= 0x20 && byte(0) <= 0x7E;
    if (c.size() != 2 || byte(0) < 0xC2 || byte(0) > 0xC5) return false;
    const unsigned code = (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    // Latin-1 and Latin Extended-A, less the no-break space and the soft hyphen.
    return code >= 0xA1 && code <= 0x17F && code != 0xAD;
  });
}

// The characters first to last, both included; empty when last comes before first.
std::string Join(const std::vector<std::string>& chars, std::ptrdiff_t first, std::ptrdiff_t last) {
  std::string text;
  for (std::ptrdiff_t i = first; i <= last; ++i) text += chars[static_cast<size_t>(i)];
  return text;
}

// The paragraph delimiter, chosen once for the whole text; empty when there is none.
std::string ParagraphDelimiter(const std::string& text) {
  if (text.find('\r') != std::string::npos) return text.find("\r\n") != std::string::npos ? "\r\n" : "\r";
  if (text.find('\n') != std::string::npos) return "\n";
  return {};
}

std::vector<std::string> SplitAll(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(delimiter, from); !delimiter.empty() && at != std::string::npos;
       at = text.find(delimiter, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + delimiter.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

bool IsWholeInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }
}  // namespace

void TTextAreaPict::Init(const std::shared_ptr<TFont>& font, const std::string& text, int32_t width) {
  Init(font, text, width, {});
}

void TTextAreaPict::Init(const std::shared_ptr<TFont>& font, const std::string& text, int32_t width,
                         const std::string& moreSeparators) {
  Texte = text;
  // Only measured on: its pixels are made only if it is drawn (in a form without a box).
  TextPict = PictureMadeOnUse(width, 200);
  TextWidth = TextPict->Width();
  TextFont = std::make_shared<TFont>();
  TextFont->Init();
  SetFont(font);
  G = TextPict->Graphics();
  SetFont(*G);
  Separators = kSeparators + moreSeparators;
}

void TTextAreaPict::SetFont(const std::shared_ptr<TFont>& f) { Deref(TextFont).Set(f); }

void TTextAreaPict::SetFont(Graphics& g) const {
  const TFont& font = Deref(TextFont);
  g.TextSize = font.Size;
  g.TextFont = font.Name;
  g.Bold = font.Bold;
  g.Italic = font.Italic;
  g.Underline = font.UnderLine;
}

int32_t TTextAreaPict::FontSize() const {
  const int32_t size = Deref(TextFont).Size;
  return size > 0 ? size : kDefaultTextSize;
}

int32_t TTextAreaPict::WholeWidth(const std::string& text) const { return ToPixel(Deref(G).StringWidth(text)); }

void TTextAreaPict::Wrap(int32_t justification) {
  const int32_t limit = Int32::Sub(Int32::Sub(Deref(TextPict).Width(), Margin), 2);
  Ligne.clear();
  for (const std::string& paragraph : SplitAll(Texte, ParagraphDelimiter(Texte)))
    WrapParagraph(Characters(paragraph), justification, limit);
}

// Breaks one paragraph into lines of at most `limit` pixels. Every line takes at least one
// character, so the layout ends whatever the text and the width.
void TTextAreaPict::WrapParagraph(const std::vector<std::string>& chars, int32_t justification, int32_t limit) {
  const auto count = static_cast<std::ptrdiff_t>(chars.size());
  const auto at = [&](std::ptrdiff_t i) -> const std::string& { return chars[static_cast<size_t>(i)]; };
  // Only justified lines need the width of the whole paragraph.
  const int32_t brokenAlignment =
      justification == 3 && Deref(G).StringWidth(Join(chars, 0, count - 1)) <= limit ? 0 : justification;
  const auto lineText = [&](std::ptrdiff_t start, std::ptrdiff_t end, bool first) {
    const std::ptrdiff_t skip = !first && start < count && at(start) == kSpace ? 1 : 0;
    return Join(chars, start + skip, end);
  };
  const bool search = !MeasureEveryPrefix && WidensWithEveryCharacter(chars);
  // How many characters a line takes before it overflows: guessed from the font size for the
  // first line, then taken from the line before.
  std::ptrdiff_t perLine = limit / std::max(FontSize() / 2, 1) + 1;

  std::ptrdiff_t lineStart = 0;
  bool first = true;
  for (std::ptrdiff_t scanStart = 0; scanStart < count;) {
    const std::ptrdiff_t pos = search ? FirstOverflowSearched(chars, scanStart, limit, scanStart + std::min(perLine, count) - 1)
                                      : FirstOverflowScanned(chars, scanStart, limit);
    if (pos == count) break;
    perLine = pos - scanStart + 1;
    std::ptrdiff_t end = -1;
    if (std::any_of(chars.begin() + scanStart, chars.begin() + pos + 1, [](const std::string& c) { return c == kSpace; })) {
      // After the last separator, dropping the spaces before the break.
      end = pos;
      while (end >= scanStart && Separators.find(at(end)) == std::string::npos) --end;
      while (end >= scanStart && at(end) == kSpace) --end;
    }
    if (end < scanStart) {
      // No separator to break after: cut at the last character that fits, keeping one at least.
      end = pos - 1;
      while (end >= scanStart && WholeWidth(Join(chars, lineStart, end)) > limit) --end;
      end = std::max(end, scanStart);
    }
    AddLine(lineText(lineStart, end, first), brokenAlignment);
    first = false;
    lineStart = end + 1;
    scanStart = lineStart < count && at(lineStart) == kSpace ? lineStart + 1 : lineStart;
  }
  AddLine(lineText(lineStart, count - 1, first), justification == 3 ? 0 : justification);
}

std::ptrdiff_t TTextAreaPict::FirstOverflowScanned(const std::vector<std::string>& chars, std::ptrdiff_t from, int32_t limit) const {
  std::string measured;
  for (std::ptrdiff_t pos = from; pos < static_cast<std::ptrdiff_t>(chars.size()); ++pos) {
    measured += chars[static_cast<size_t>(pos)];
    if (WholeWidth(measured) >= limit) return pos;
  }
  return static_cast<std::ptrdiff_t>(chars.size());
}

// For characters that only ever widen a line, whether the characters from `from` to a
// position overflow changes once, from no to yes, along the line. That place is bracketed by
// measuring a few prefixes: the next one is where the last one measured says, at its mean
// width per character, that the line reaches the limit, or the middle of the bracket when that
// did not halve it. The prefixes measured are among those the scan measures, so the place is
// the one it finds.
std::ptrdiff_t TTextAreaPict::FirstOverflowSearched(const std::vector<std::string>& chars, std::ptrdiff_t from, int32_t limit,
                                                    std::ptrdiff_t guess) const {
  const auto count = static_cast<std::ptrdiff_t>(chars.size());
  // Nothing at or before `fits` overflows; everything from `overflow` on does (count: none known).
  std::ptrdiff_t fits = from - 1;
  std::ptrdiff_t overflow = count;
  std::ptrdiff_t probe = std::clamp(guess, from, count - 1);
  while (overflow - fits > 1) {
    const std::ptrdiff_t span = overflow - fits;
    const int32_t width = WholeWidth(Join(chars, from, probe));
    (width >= limit ? overflow : fits) = probe;
    if (overflow - fits <= 1) break;
    const std::ptrdiff_t measured = probe - from + 1;
    const double reaching = std::ceil(static_cast<double>(limit) * static_cast<double>(measured) / std::max(width, 1));
    probe = 2 * (overflow - fits) > span ? fits + (overflow - fits) / 2
                                         : from + static_cast<std::ptrdiff_t>(std::min(reaching, static_cast<double>(count))) - 1;
    probe = std::clamp(probe, fits + 1, overflow - 1);
  }
  return overflow;
}

void TTextAreaPict::AddLine(std::string text, int32_t alignment) {
  auto line = std::make_shared<TLineType>();
  line->Texte = std::move(text);
  line->Alignement = alignment;
  Ligne.push_back(line);
}

bool TTextAreaPict::NewBox(int32_t width, int32_t height) {
  const bool tooLarge = LargestBox > 0 && int64_t{width} * height > LargestBox;
  std::shared_ptr<Picture> box = tooLarge ? nullptr : NewPicture(width, height, PixelRatio);
  TextPict = box;
  G = box ? box->Graphics() : nullptr;
  if (G) SetFont(*G);
  return box != nullptr;
}

std::optional<TTextAreaPict::Size> TTextAreaPict::BoxSize() const {
  if (Form != 0 && Form != 1) return std::nullopt;
  const int64_t textHeight = ToPixel(static_cast<double>(Ligne.size()) * FontSize());
  int64_t width = TextWidth, height = textHeight + 2 * int64_t{Margin} + 6;
  if (Form == 1) {
    const double a = ToPixel(TextWidth / 2.0);
    const double b = ToPixel(textHeight / 2.0);
    width = height = 2 * int64_t{ToPixel(std::sqrt(a * a + b * b))} + 2 * int64_t{Margin} + 6;
  }
  const bool made = IsWholeInt32(width) && IsWholeInt32(height) && width >= 1 && height >= 1 &&
                    (LargestBox <= 0 || width * height <= LargestBox) && FitsPictureBudget(width, height);
  if (!made) return std::nullopt;
  return Size{static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

void TTextAreaPict::DrawText(Color background, int32_t margin, Color decoration) {
  if (Form != 0 && Form != 1) return;
  Margin = margin;
  DecoColor = decoration;
  const int32_t size = FontSize();
  TextHeight = ToPixel(static_cast<double>(Ligne.size()) * size);
  const std::optional<Size> box = BoxSize();
  if (!box || !NewBox(box->Width, box->Height)) return;
  BackGoundColor = background;
  Graphics& g = *G;
  if (Form == 0) {
    g.ForeColor = BackGoundColor;
    g.FillRect(0, 0, TextPict->Width(), TextPict->Height());
    g.ForeColor = DecoColor;
    g.DrawRoundRect(1, 1, TextPict->Width() - 2, TextPict->Height() - 2, CornerRadius, CornerRadius);
    g.ForeColor = TextFont->Colour;
    DrawLines(0, ToPixel(static_cast<double>(VerticalOffset) + size + Margin));
    return;
  }
  const int32_t d = TextPict->Width();
  if (WithArrow) {
    g.ForeColor = ArrowColor;
    g.FillRect(0, 0, d, d);
  }
  g.ForeColor = BackGoundColor;
  g.FillOval(0, 0, d, d);
  g.ForeColor = DecoColor;
  g.DrawOval(1, 1, d - 2, d - 2);
  g.ForeColor = TextFont->Colour;
  DrawLines(ToPixel((d - static_cast<double>(TextWidth)) / 2), ToPixel(VerticalOffset + (d - static_cast<double>(TextHeight)) / 2 + size + Margin));
}

// The lines in the column from left + Margin to left + TextWidth - Margin, one font size apart.
void TTextAreaPict::DrawLines(int32_t left, int32_t firstBaseline) {
  Graphics& g = Deref(G);
  const int32_t columnLeft = Int32::Add(left, Margin);
  const int32_t columnRight = Int32::Sub(Int32::Add(left, TextWidth), Margin);
  int32_t y = firstBaseline;
  for (const auto& line : Ligne) {
    const std::string& text = line->Texte;
    switch (line->Alignement) {
      case 0:
        g.DrawString(text, columnLeft, y);
        break;
      case 1:
        g.DrawString(text, Int32::Add(columnLeft, ToPixel((static_cast<double>(TextWidth) - 2.0 * Margin - WholeWidth(text)) / 2)), y);
        break;
      case 2:
        g.DrawString(text, Int32::Sub(columnRight, WholeWidth(text)), y, TextWidth);
        break;
      case 3:
        Justify(g, text, columnLeft, y, columnRight);
        break;
      default:
        break;
    }
    y = Int32::Add(y, FontSize());
  }
}

// Draws one line so that it fills x to xEnd: the gaps between its words are widened (or
// narrowed, to overlapping), and a single word keeps its natural spacing.
void TTextAreaPict::Justify(Graphics& g, const std::string& text, int32_t x, int32_t y, int32_t xEnd) const {
  if (text.empty()) return;
  const auto whole = [&g](const std::string& t) { return ToPixel(g.StringWidth(t)); };
  const int32_t space = whole(kSpace);
  std::size_t start = 0;
  for (; start < text.size() && text[start] == ' ' && x < xEnd; ++start) {
    g.DrawString(kSpace, x, y);
    x = Int32::Add(x, space);
  }
  if (x >= xEnd) return;
  const std::string rest = text.substr(start);
  if (rest.empty()) return;
  const std::vector<std::string> words = SplitAll(rest, kSpace);
  const auto gaps = static_cast<int32_t>(words.size() - 1);
  if (gaps > 0) {
    // Positions are kept in fractions and only each word's start is made whole, so that the
    // last word ends at xEnd however many gaps the line has.
    std::vector<double> widths;
    double wordsWidth = 0;
    for (const std::string& word : words) wordsWidth += widths.emplace_back(g.StringWidth(word));
    const double gap = (static_cast<double>(xEnd) - x - wordsWidth) / gaps;
    double at = x;
    for (size_t i = 0; i < words.size(); ++i) {
      g.DrawString(words[i], ToPixel(at), y);
      at += widths[i] + gap;
    }
    return;
  }
  for (const std::string& c : Characters(rest)) {
    if (x >= xEnd) return;
    g.DrawString(c, x, y);
    x = Int32::Add(x, whole(c));
  }
}
