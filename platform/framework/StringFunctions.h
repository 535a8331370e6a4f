#pragma once
// Text operations on UTF-8 strings. Positions and lengths count characters (Unicode code
// points), not bytes, and start at 1. A byte that does not belong to a valid UTF-8 sequence
// counts as one character and is kept as it is.
//
// Finding and comparing text ignores letter case in every alphabet ("É" matches "é"): this
// is the program's one text comparison, used by InStr, the field functions and CompareText.

#include <cstddef>
#include <cstdint>
#include <string>

std::int32_t Len(const std::string& text);

// The first / last `count` characters; the whole text when it is shorter, "" for count <= 0.
std::string Left(const std::string& text, std::int32_t count);
std::string Right(const std::string& text, std::int32_t count);

// The byte length of the longest start of the text that is at most maxBytes long and ends
// between two characters: where text kept within a byte limit is cut.
std::size_t WholeCharacterBytes(const std::string& text, std::size_t maxBytes);

// The characters from position `start` (below 1 counts as 1) to the end, or at most `length`
// of them.
std::string Mid(const std::string& text, std::int32_t start);
std::string Mid(const std::string& text, std::int32_t start, std::int32_t length);

// The position of the first occurrence of `find` at or after position `start` (below 1
// counts as 1); 0 when there is none or `find` is empty.
std::int32_t InStr(const std::string& text, const std::string& find);
std::int32_t InStr(std::int32_t start, const std::string& text, const std::string& find);

// Fields are the parts of the text between separators, empty ones included: "a,,b" has
// three fields. An empty text has none; an empty separator makes the whole text one field.
std::int32_t CountFields(const std::string& text, const std::string& separator);
// Field n (from 1), or "" when there is no such field.
std::string NthField(const std::string& text, const std::string& separator, std::int32_t n);

// Negative, zero or positive as a sorts before, equal to or after b, ignoring letter case.
std::int32_t CompareText(const std::string& a, const std::string& b);
bool TextEquals(const std::string& a, const std::string& b);
// Whether the text ends with `ending`, ignoring letter case: a file name and its extension.
bool EndsWithText(const std::string& text, const std::string& ending);
