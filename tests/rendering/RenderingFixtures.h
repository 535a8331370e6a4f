#pragma once
// Small fixtures for the rendering tests: fonts and styles made in code, plain surfaces, and
// pixel reading on pictures.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Color.h"
#include "Graphics.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "Pixels.h"
#include "TFont.h"
#include "TIndicatorsParameters.h"

inline std::shared_ptr<TFont> SystemFont(int32_t size) {
  auto font = std::make_shared<TFont>();
  font->Init();
  font->Size = size;
  return font;
}

// A plain look: "System" 12, black text on white, grey outline, red arrow, no margin.
inline std::shared_ptr<TIndicatorsParameters> PlainStyle(const std::string& text, int32_t width, bool withArrow) {
  auto style = std::make_shared<TIndicatorsParameters>();
  style->Init(nullptr, SystemFont(12));
  style->Texte = text;
  style->TailleTexte = width;
  style->Margin = 0;
  style->CornerRadius = 0;
  style->TextBackgroundColor = Color::FromHex(0xFFFFFF);
  style->DecoColor = Color::FromHex(0x808080);
  style->ArrowColor = Color::FromHex(0xFF0000);
  style->WithArrow = withArrow;
  return style;
}

inline std::shared_ptr<Picture> FilledPicture(int32_t width, int32_t height, Color c) {
  auto picture = std::make_shared<Picture>(width, height);
  Graphics& g = *picture->Graphics();
  g.ForeColor = c;
  g.FillRect(0, 0, width, height);
  return picture;
}

inline Color PixelAt(const std::shared_ptr<Picture>& picture, int32_t x, int32_t y) { return PixelOf(*picture, x, y); }

// Equal to within the antialiasing of an edge that does not fall on whole pixels.
inline bool Near(Color a, Color b, int tolerance = 24) {
  return std::abs(a.Red - b.Red) <= tolerance && std::abs(a.Green - b.Green) <= tolerance && std::abs(a.Blue - b.Blue) <= tolerance;
}

inline bool IsDark(Color c) { return c.Red + c.Green + c.Blue < 3 * 128; }

inline bool SamePixels(const std::shared_ptr<Picture>& a, const std::shared_ptr<Picture>& b) {
  return a->Surface().Image() == b->Surface().Image();
}

// Printable in failure messages.
inline std::string Hex(Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", c.ToHex());
  return text;
}
