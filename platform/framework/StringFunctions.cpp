#include "StringFunctions.h"

#include <QChar>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Byte count of the character that starts at text[pos]; a byte that does not start a
// complete sequence is a character of its own.
std::size_t CharSize(const std::string& text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t size = 1;
  if ((lead >> 5) == 0x6) size = 2;
  else if ((lead >> 4) == 0xE) size = 3;
  else if ((lead >> 3) == 0x1E) size = 4;
  if (pos + size > text.size()) return 1;
  for (std::size_t k = 1; k < size; ++k)
    if ((static_cast<unsigned char>(text[pos + k]) & 0xC0) != 0x80) return 1;
  return size;
}

// Byte offset of the character with zero-based index `index`; the text's size past its end.
std::size_t ByteOffset(const std::string& text, std::int64_t index) {
  std::size_t pos = 0;
  for (; index > 0 && pos < text.size(); --index) pos += CharSize(text, pos);
  return pos;
}

// Stray bytes map above the Unicode range, so that they only ever match themselves.
constexpr char32_t kStrayByteBase = 0x110000;

char32_t FoldedCodePoint(const std::string& text, std::size_t pos, std::size_t size) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (size == 1) return lead < 0x80 ? QChar::toCaseFolded(char32_t{lead}) : kStrayByteBase + lead;
  char32_t code = lead & (0x7F >> size);
  for (std::size_t k = 1; k < size; ++k)
    code = (code << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
  return code <= QChar::LastValidCodePoint ? QChar::toCaseFolded(code) : code;
}

// A text as case-folded characters, with the byte offset where each one starts; folding is
// per character, so character positions stay those of the original text.
struct FoldedText {
  std::u32string chars;
  std::vector<std::size_t> starts;  // one per character, then the text's size
};

FoldedText Fold(const std::string& text) {
  FoldedText folded;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t size = CharSize(text, pos);
    folded.chars.push_back(FoldedCodePoint(text, pos, size));
    folded.starts.push_back(pos);
    pos += size;
  }
  folded.starts.push_back(text.size());
  return folded;
}

using ByteRange = std::pair<std::size_t, std::size_t>;  // [begin, end)

// Byte ranges of the fields of the text.
std::vector<ByteRange> FieldRanges(const std::string& text, const std::string& separator) {
  if (text.empty()) return {};
  if (separator.empty()) return {{0, text.size()}};
  const FoldedText folded = Fold(text);
  const std::u32string sep = Fold(separator).chars;
  std::vector<ByteRange> ranges;
  std::size_t from = 0;
  for (std::size_t found = folded.chars.find(sep); found != std::u32string::npos;
       found = folded.chars.find(sep, from)) {
    ranges.emplace_back(folded.starts[from], folded.starts[found]);
    from = found + sep.size();
  }
  ranges.emplace_back(folded.starts[from], text.size());
  return ranges;
}

}  // namespace

std::int32_t Len(const std::string& text) {
  std::int32_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += CharSize(text, pos)) ++count;
  return count;
}

std::string Left(const std::string& text, std::int32_t count) {
  return text.substr(0, ByteOffset(text, count));
}

std::string Right(const std::string& text, std::int32_t count) {
  if (count <= 0) return "";
  return text.substr(ByteOffset(text, std::max<std::int64_t>(0, std::int64_t{Len(text)} - count)));
}

std::size_t WholeCharacterBytes(const std::string& text, std::size_t maxBytes) {
  // Characters never reach past the text's end, so a text within the limit is kept whole.
  if (text.size() <= maxBytes) return text.size();
  std::size_t kept = 0;
  while (kept < text.size()) {
    const std::size_t next = kept + CharSize(text, kept);
    if (next > maxBytes) break;
    kept = next;
  }
  return kept;
}

std::string Mid(const std::string& text, std::int32_t start) {
  return text.substr(ByteOffset(text, std::int64_t{std::max(start, 1)} - 1));
}

std::string Mid(const std::string& text, std::int32_t start, std::int32_t length) {
  if (length <= 0) return "";
  const std::int64_t first = std::int64_t{std::max(start, 1)} - 1;
  const std::size_t begin = ByteOffset(text, first);
  return text.substr(begin, ByteOffset(text, first + length) - begin);
}

std::int32_t InStr(const std::string& text, const std::string& find) { return InStr(1, text, find); }

std::int32_t InStr(std::int32_t start, const std::string& text, const std::string& find) {
  if (find.empty()) return 0;
  const std::size_t from = static_cast<std::size_t>(std::max(start, 1)) - 1;
  const std::size_t found = Fold(text).chars.find(Fold(find).chars, from);
  return found == std::u32string::npos ? 0 : static_cast<std::int32_t>(found + 1);
}

std::int32_t CountFields(const std::string& text, const std::string& separator) {
  return static_cast<std::int32_t>(FieldRanges(text, separator).size());
}

std::string NthField(const std::string& text, const std::string& separator, std::int32_t n) {
  const auto ranges = FieldRanges(text, separator);
  if (n < 1 || static_cast<std::size_t>(n) > ranges.size()) return "";
  const auto [begin, end] = ranges[static_cast<std::size_t>(n) - 1];
  return text.substr(begin, end - begin);
}

std::int32_t CompareText(const std::string& a, const std::string& b) {
  const int order = Fold(a).chars.compare(Fold(b).chars);
  return (order > 0) - (order < 0);
}

bool TextEquals(const std::string& a, const std::string& b) { return CompareText(a, b) == 0; }

bool EndsWithText(const std::string& text, const std::string& ending) {
  return Len(text) >= Len(ending) && TextEquals(Right(text, Len(ending)), ending);
}
