#pragma once
// An annotation style: every value that decides how an annotation looks. Styles are objects
// with identity held through std::shared_ptr; Set makes this style a copy of another, with a
// font object of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "Color.h"
#include "TFont.h"

class BinaryStream;
class Window;

class TIndicatorsParameters {
public:
  std::string Texte;
  std::shared_ptr<TFont> TextFont;
  Color TextColorOn;
  // Kept and handed on, but nothing is drawn with it.
  Color TextColorOff;
  Color TextBackgroundColor;
  // The window the style was made for; it lives as long as the program, so it is not owned.
  Window* ParentWindow = nullptr;
  Color DecoColor;
  int32_t TailleTexte = 0;  // wrap width in pixels
  int32_t Margin = 0;
  int32_t Justify = 0;      // 0 left, 1 centred, 2 right, 3 both edges
  Color ArrowColor;
  int32_t CornerRadius = 0;
  bool WithArrow = false;
  int32_t form = 0;         // 0 rounded rectangle, 1 circle
  int32_t VerticalOffset = 0;

  // The default look for window w with a copy of font f; Texte is left as it is.
  void Init(Window* w, const std::shared_ptr<TFont>& f);
  void Set(const std::shared_ptr<TIndicatorsParameters>& s);
  // The style record of the document file, its font included.
  void Write(BinaryStream& s) const;
  // Fields that a file of that version lacks get their old defaults.
  void Read(BinaryStream& s, int32_t version);
};

// A new style with the values of s and a font of its own.
std::shared_ptr<TIndicatorsParameters> CopyOf(const std::shared_ptr<TIndicatorsParameters>& s);
