#pragma once
// The text box of one annotation: breaks its text into lines that fit the box, gives each
// line its alignment, and draws the lines inside a rounded rectangle or a circle. Used once:
// set the box settings, Init, Wrap, DrawText, then read TextPict.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Color.h"
#include "TFont.h"
#include "TLineType.h"

class Graphics;
class Picture;

class TTextAreaPict {
public:
  int32_t TextWidth = 0;
  std::string Texte;
  // The characters after which a line may be broken.
  std::string Separators;
  // After Init, a surface to measure on; after DrawText, the box, or nil when a box of that
  // size cannot be made.
  std::shared_ptr<Picture> TextPict;
  std::shared_ptr<Graphics> G;
  std::vector<std::shared_ptr<TLineType>> Ligne;
  int32_t TextHeight = 0;
  std::shared_ptr<TFont> TextFont;
  int32_t Margin = 0;
  Color BackGoundColor;
  Color DecoColor;
  int32_t CornerRadius = 0;
  int32_t Form = 0;  // 0 rounded rectangle, 1 circle; nothing is drawn for other forms
  Color ArrowColor;
  bool WithArrow = false;
  int32_t VerticalOffset = 0;
  // The pixel ratio the box is drawn at (Picture.h): its pixels along each side of each of the
  // program's. Its layout and its size are the program's pixels whatever the ratio.
  double PixelRatio = 1;
  // A box of more pixels than this is not made (0: only the platform's picture budget holds).
  int64_t LargestBox = 0;
  // Wrap measures every prefix of a line in turn to find where it overflows, instead of
  // searching for that place: the same lines, found far more slowly.
  bool MeasureEveryPrefix = false;

  // `width` pixels wide; the font is copied. A width the platform cannot make a picture of
  // raises RuntimeException.
  virtual void Init(const std::shared_ptr<TFont>& font, const std::string& text, int32_t width);
  // The same, with more characters after which a line may be broken.
  virtual void Init(const std::shared_ptr<TFont>& font, const std::string& text, int32_t width,
                    const std::string& moreSeparators);
  // Lays out Texte into Ligne for a justification (0 left, 1 centred, 2 right, 3 both edges).
  virtual void Wrap(int32_t justification);
  virtual void DrawText(Color background, int32_t margin, Color decoration);
  // The size of the box DrawText makes of the lines laid out, known before it is drawn; none
  // when a box of that size is not made.
  struct Size {
    int32_t Width = 0;
    int32_t Height = 0;
  };
  std::optional<Size> BoxSize() const;

  virtual ~TTextAreaPict() = default;

private:
  void SetFont(const std::shared_ptr<TFont>& f);
  void SetFont(Graphics& g) const;
  // The line step and the size text is drawn at: a size of 0 draws at the default size.
  int32_t FontSize() const;
  int32_t WholeWidth(const std::string& text) const;
  void WrapParagraph(const std::vector<std::string>& chars, int32_t justification, int32_t limit);
  // The first position from `from` on where the characters from `from` to it are at least
  // `limit` wide, or the number of characters when none is.
  std::ptrdiff_t FirstOverflowScanned(const std::vector<std::string>& chars, std::ptrdiff_t from, int32_t limit) const;
  std::ptrdiff_t FirstOverflowSearched(const std::vector<std::string>& chars, std::ptrdiff_t from, int32_t limit,
                                       std::ptrdiff_t guess) const;
  void AddLine(std::string text, int32_t alignment);
  // A new box picture and its surface; false when one of that size cannot be made.
  bool NewBox(int32_t width, int32_t height);
  void DrawLines(int32_t left, int32_t firstBaseline);
  void Justify(Graphics& g, const std::string& text, int32_t x, int32_t y, int32_t xEnd) const;
};
