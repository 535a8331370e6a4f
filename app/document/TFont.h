#pragma once
// A font description: family, size, bold, italic, underline and colour. Fonts are objects
// with identity held through std::shared_ptr; Set copies the values of another font.

#include <cstdint>
#include <memory>
#include <string>

#include "Color.h"

class BinaryStream;

class TFont {
public:
  std::string Name;
  int32_t Size = 0;
  bool Bold = false;
  bool Italic = false;
  bool UnderLine = false;
  Color Colour;

  // "System", size 0 (the default size), plain, black.
  void Init();
  // The font record of the document file.
  void write(BinaryStream& s) const;
  void Read(BinaryStream& s);
  void Set(const std::shared_ptr<TFont>& f);
};

// A new font with the values of f.
std::shared_ptr<TFont> CopyOf(const std::shared_ptr<TFont>& f);
