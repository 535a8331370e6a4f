#pragma once
// One annotation as it is drawn: from a style it lays out the text box, then paints the box
// and the arrow from Pi (the box's centre) to Pf (the arrow's tip) into one picture with a
// mask, and draws that picture into the surfaces it is given. Used as: Assign a style, set Pi
// and Pf, then Go or Go1, again after every move of the points; a new look needs a new Assign.
//
// Sizes a style could hold beyond what the editors allow are brought back within those limits,
// and an overlay whose pictures would still be beyond the platform's picture budget draws
// nothing, so no value a document holds makes drawing fail.
//
// Every redraw assigns the look again and draws again; the overlay keeps its text box while
// the look stays the same and its picture while the points stay the same too, so redrawing
// an unchanged annotation costs only the drawing of one picture.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Color.h"
#include "TFont.h"
#include "TPt.h"
#include "TRect.h"

class Graphics;
class Picture;
class TIndicatorsParameters;
class TTextAreaPict;

class TIndicatorsOverLay {
public:
  std::shared_ptr<TPt> Pi;
  std::shared_ptr<TPt> Pf;
  // Where the overlay lies on the surface, at the current points after Assign, Go or Go1.
  std::shared_ptr<TRect> FullRect;
  int32_t JustifType = 0;
  int32_t TextWidth = 0;
  int32_t form = 0;  // 0 rounded rectangle, 1 oval; no text box for other forms
  // Whether the overlay is in use; the callers keep it equal to their annotation's Exist.
  bool Exist = false;

  virtual ~TIndicatorsOverLay() = default;

  // Takes the whole look from the style (nothing of the style object is kept), sets Exist and
  // puts the end points at (100, 100) and (200, 70).
  virtual void Assign(const std::shared_ptr<TIndicatorsParameters>& style);
  // Lays out and draws the text box for a text with the current look.
  virtual void SetText(const std::string& text);
  // Renders the overlay at the current end points and draws it into the backdrop, then into
  // the canvas.
  virtual void Go(const std::shared_ptr<Graphics>& backG, const std::shared_ptr<Graphics>& cnvG);
  // For a preview canvas: renders the overlay and returns the canvas's new backdrop, white
  // and width x height, with the sample picture at its top-left corner and the overlay over
  // it; the overlay is drawn on the canvas's own surface as well.
  virtual std::shared_ptr<Picture> Go1(int32_t canvasWidth, int32_t canvasHeight,
                                       const std::shared_ptr<Picture>& sample, const std::shared_ptr<Graphics>& canvasG);
  // The overlay rendered at the current points, FullRect's size, with its mask; nil when no
  // picture of that size can be made. FullRect is brought up to date with it.
  std::shared_ptr<Picture> FullPict();

private:
  // Everything the text box is made from.
  struct TextBoxLook {
    std::string Texte;
    std::string FontName;
    int32_t FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool UnderLine = false;
    Color TextColour;
    int32_t TextWidth = 0;
    int32_t JustifType = 0;
    Color BColor;
    Color AColor;
    int32_t Margin = 0;
    int32_t CornerRadius = 0;
    int32_t Form = 0;
    Color ArrowColor;
    bool WithArrow = false;
    int32_t VerticalOffset = 0;
    friend bool operator==(const TextBoxLook&, const TextBoxLook&) = default;
  };
  // Everything the full picture is made from, besides the text box's look.
  struct PictureSource {
    std::shared_ptr<Picture> TextBox;
    int32_t Form = 0;
    bool WithArrow = false;
    Color ArrowColor;
    int32_t CornerRadius = 0;
    int32_t Xi = 0, Yi = 0, Xf = 0, Yf = 0;
    friend bool operator==(const PictureSource&, const PictureSource&) = default;
  };

  // Rows Top..Bottom - 1 of FullPict and, in them, the columns Left..Right - 1 that may hold
  // drawn pixels. Together the spans cover every pixel the mask draws, each once, so drawing
  // only them leaves the surface as drawing the whole picture would.
  struct Span {
    int32_t Top = 0, Bottom = 0, Left = 0, Right = 0;
  };
  struct OutlinePoint {
    double X = 0, Y = 0;
  };
  using Outline = std::vector<OutlinePoint>;

  static TextBoxLook LookOf(const TIndicatorsParameters& s);
  TextBoxLook CurrentLook() const;
  void TakeLook(const TextBoxLook& look);
  void SetFont(const TextBoxLook& look);
  void SetAllRects();
  void SetPictAndMask();
  Outline PaintArrow();
  Outline PaintTextBox();
  // The spans of a width x height picture in which the shapes lie.
  static std::vector<Span> SpansCovering(const std::vector<Outline>& shapes, int32_t width, int32_t height);
  void DrawOnto(Graphics& g, const std::shared_ptr<Picture>& picture) const;

  std::string Texte;
  Color BColor;
  Color AColor;
  std::shared_ptr<TFont> Police;
  std::shared_ptr<TPt> LeftTopText;
  std::shared_ptr<TPt> RightBottomText;
  std::shared_ptr<TPt> LeftTopArrow;
  std::shared_ptr<TPt> RightBottomArrow;
  std::shared_ptr<TRect> TextRect;
  std::shared_ptr<TRect> ArrowRect;
  std::shared_ptr<Picture> FullPicture;
  std::shared_ptr<Picture> FullMask;
  std::shared_ptr<TPt> LTtext;
  std::shared_ptr<Picture> TextePict;
  std::shared_ptr<TTextAreaPict> TextAreaPict;
  Color ArrowColor;
  bool WithArrow = false;
  std::optional<TextBoxLook> laidOut_;
  std::optional<PictureSource> rendered_;
  std::vector<Span> drawnSpans_;
};
