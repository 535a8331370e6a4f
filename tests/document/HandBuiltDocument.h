#pragma once
// Document files laid out byte by byte from the format's tables, independent of the program's
// own writer: little-endian Int32, one-byte Booleans, length-prefixed strings, colours as
// three Int32. Each record builder writes the fields that the given version holds.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class HandBuiltDocument {
public:
  HandBuiltDocument& Long(int32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xFF));
    return *this;
  }
  HandBuiltDocument& Bool(bool v) {
    bytes_.push_back(v ? 1 : 0);
    return *this;
  }
  HandBuiltDocument& Text(const std::string& text) {
    bytes_.push_back(static_cast<char>(text.size()));
    bytes_ += text;
    return *this;
  }
  HandBuiltDocument& Colour(int32_t r, int32_t g, int32_t b) { return Long(r).Long(g).Long(b); }
  HandBuiltDocument& Raw(const std::string& bytes) {
    bytes_ += bytes;
    return *this;
  }

  // Bold, italic, underline, name, size, colour.
  HandBuiltDocument& Font(const std::string& name, int32_t size, bool bold) {
    return Bool(bold).Bool(false).Bool(false).Text(name).Long(size).Colour(0, 0, 0);
  }
  // A style whose fields read ArrowColor 1,2,3; CornerRadius 7; DecoColor 4,5,6; Justify 2;
  // TailleTexte 250; Margin 9; colours 10.., 20.., 30..; the font; WithArrow; Texte; form 1;
  // VerticalOffset -3; fields after the version are left out.
  HandBuiltDocument& Style(int32_t version, const std::string& text) {
    Colour(1, 2, 3).Long(7).Colour(4, 5, 6).Long(2).Long(250);
    if (version >= 3) Long(9);
    Colour(10, 11, 12).Colour(20, 21, 22).Colour(30, 31, 32).Font("Times", 14, false).Bool(true).Text(text);
    if (version >= 5) Long(1);
    if (version >= 6) Long(-3);
    return *this;
  }
  // An annotation whose fields read overlay index, style index, Justif 3, SizeCar 24,
  // ColorCar 200,100,50, bold, italic, underline, Pf and Pi (11,12 and 21,22 unless given),
  // Texte, TextSize 180, VerticalOffSet 4, Form 1, and Exist as given.
  HandBuiltDocument& Message(int32_t version, int32_t overlay, int32_t style, const std::string& text, bool exist,
                             std::array<int32_t, 4> pfThenPi = {11, 12, 21, 22}) {
    Long(overlay).Long(style);
    if (version >= 2) Long(3);
    if (version >= 4) Long(24).Colour(200, 100, 50).Bool(true).Bool(true).Bool(true);
    for (int32_t coordinate : pfThenPi) Long(coordinate);
    Text(text).Long(180);
    if (version >= 7) Long(4).Long(1);
    if (version >= 8) Bool(exist);
    return *this;
  }
  HandBuiltDocument& Layer(int32_t version, bool visible, const std::string& name, const std::vector<int32_t>& indices) {
    Bool(visible);
    if (version >= 9) Text(name);
    Long(static_cast<int32_t>(indices.size()));
    for (int32_t i : indices) Long(i);
    return *this;
  }

  const std::string& Bytes() const { return bytes_; }

private:
  std::string bytes_;
};
