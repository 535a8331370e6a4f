#pragma once
// One annotation as it is drawn: from a style it lays out the text box, then draws the arrow
// from Pi (the box's centre) to Pf (the arrow's tip) and the box over it into the surfaces it
// is given. Used as: Assign a style, set Pi and Pf, then Go or Go1, again after every move of
// the points; a new look needs a new Assign.
//
// What an overlay keeps costs memory for what it shows: the text box, rendered once with its
// mask applied, at the box's own size, when it is first drawn (a box laid out ahead and never
// shown is never rendered); the arrow, a filled outline of eight points, is drawn afresh on
// every drawing, whatever its length. The kept boxes of all overlays stay within the budget of
// RenderedForms.h: a box let go is rendered again when it is next drawn.
//
// Sizes a style could hold beyond what the editors allow are brought back within those limits,
// and an overlay whose box would still be beyond the platform's picture budget draws nothing,
// so no value a document holds makes drawing fail.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Color.h"
#include "CoveredPixels.h"
#include "TFont.h"
#include "TPt.h"
#include "TRect.h"

class Graphics;
class Picture;
class TIndicatorsParameters;
class TFleche;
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

  TIndicatorsOverLay() = default;
  virtual ~TIndicatorsOverLay();
  TIndicatorsOverLay(const TIndicatorsOverLay&) = delete;
  TIndicatorsOverLay& operator=(const TIndicatorsOverLay&) = delete;

  // Takes the whole look from the style (nothing of the style object is kept), sets Exist and
  // puts the end points at (100, 100) and (200, 70).
  virtual void Assign(const std::shared_ptr<TIndicatorsParameters>& style);

  // A style's text box laid out ahead, apart from any overlay, for Assign to take: many can be
  // laid out at once on as many threads, each its own. Its pixels are rendered when it is first
  // drawn, or ahead by RenderBoxAlone.
  class Rendering;
  static Rendering LayOut(const TIndicatorsParameters& style);
  // Assign, taking the box from a layout of the same look instead of laying it out again.
  void Assign(const std::shared_ptr<TIndicatorsParameters>& style, Rendering&& ahead);

  // Lays out and renders the text box for a text with the current look.
  virtual void SetText(const std::string& text);
  // Draws the overlay at the current end points into the backdrop, then into the canvas (nil:
  // the backdrop only).
  virtual void Go(const std::shared_ptr<Graphics>& backG, const std::shared_ptr<Graphics>& cnvG);
  // For drawing many overlays at once: makes the overlay ready to be drawn at the current
  // points (its rectangles; its box rendered again if it was let go, and recorded as drawn);
  // false when it draws nothing. DrawReady then draws it, changing nothing of the overlay, so
  // that several threads may draw overlays made ready into parts of a surface at once.
  bool ReadyToDraw();
  // The first half of it: the rectangles brought up to date with the current points, nothing
  // rendered or recorded; false when it draws nothing.
  bool PlaceToDraw();
  // The parts of an overlay that a drawing shows.
  struct Parts {
    bool Arrow = true;
    bool Box = true;
  };
  void DrawReady(Graphics& g);
  void DrawReady(Graphics& g, Parts parts);
  // Go, drawing only the parts given, and rendering the box only when it is one of them.
  void Go(const std::shared_ptr<Graphics>& backG, const std::shared_ptr<Graphics>& cnvG, Parts parts);
  // Where an overlay, placed (Bounds), may leave pixels, and which of them its box leaves
  // opaque whole: all that tells which of its parts show under those drawn after it.
  struct Silhouette {
    CanvasArea Full;  // nothing is drawn outside it
    bool HasBox = false;
    CanvasArea Box;
    // The box's opaque shape: a rectangle whose corners are quarters of an ellipse of these
    // radii (an oval: half its sides).
    double CornerX = 0, CornerY = 0;
    bool HasArrow = false;
    std::array<CoveredPixels::Outline, 2> ArrowReach{};
    friend bool operator==(const Silhouette&, const Silhouette&) = default;
  };
  Silhouette SilhouettePlaced() const;
  // For drawing many overlays in order, those drawn after this one already asked: which of its
  // parts show through the pixels they cover whole; its box, when it shows, then covers too. A
  // part that does not show leaves no pixel of its own.
  static Parts PartsShownOver(const Silhouette& silhouette, CoveredPixels& coveredAfter);
  // Whether the overlay, placed, has a box to draw that is not rendered: one laid out ahead or
  // let go.
  bool BoxToRender() const;
  // Renders that box, changing nothing but the overlay's own box, so that several threads may
  // render boxes of different overlays at once; raises OutOfMemoryException when too little
  // memory is left for it. KeepRenderedBox then records it, on one thread at a time.
  void RenderBoxAlone();
  void KeepRenderedBox();
  // For a preview canvas: returns the canvas's new backdrop, white and width x height, with the
  // sample picture at its top-left corner and the overlay over it, at the canvas's pixel ratio;
  // the overlay is drawn on the canvas's own surface as well.
  virtual std::shared_ptr<Picture> Go1(int32_t canvasWidth, int32_t canvasHeight,
                                       const std::shared_ptr<Picture>& sample, const std::shared_ptr<Graphics>& canvasG);
  // The overlay at the current points as one picture of FullRect's size with its mask, made
  // when asked for and not kept; nil when no picture of that size can be made. FullRect is
  // brought up to date with it.
  std::shared_ptr<Picture> FullPict();
  // FullRect brought up to date with the current points, without rendering anything: where the
  // overlay will draw.
  std::shared_ptr<TRect> Bounds();

  // The rendered text box the overlay keeps, its mask applied; nil before it is rendered, after
  // it was let go, and for forms without a box.
  std::shared_ptr<Picture> BoxPicture() const { return box_; }
  // The text box's size as laid out (forms without a box: the layout's), whatever the points.
  int32_t BoxWidth() const { return boxSize_.Width; }
  int32_t BoxHeight() const { return boxSize_.Height; }
  // The memory the rendered form takes when it is kept, at the program's pixels (a document is
  // judged by it the same on every screen): the box's; beyond any budget when the box is one
  // that cannot be made. Rendered for a finer screen, it takes that many more.
  int64_t RenderedBytes() const;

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
  struct BoxSize {
    int32_t Width = 0;
    int32_t Height = 0;
  };
  // A look's text box: its font, its layout, its size and the box itself.
  struct MadeBox {
    std::shared_ptr<TFont> Police;
    std::shared_ptr<TTextAreaPict> Area;
    BoxSize Size;
    std::shared_ptr<Picture> Box;
  };

  static TextBoxLook LookOf(const TIndicatorsParameters& s);
  TextBoxLook CurrentLook() const;
  static MadeBox LayOutBox(const TextBoxLook& look);
  // The layout's box picture with its shape as mask, flattened; the layout lets go of it.
  static std::shared_ptr<Picture> FlattenBox(TTextAreaPict& area, BoxSize size);
  // The mask of a width x height picture of the layout's box: the shape of a box of `size` in
  // black on white, at the box's pixel ratio.
  static std::shared_ptr<Picture> BoxMask(const TTextAreaPict& area, BoxSize size, int32_t width, int32_t height, double ratio);
  static void FillBoxShape(Graphics& mask, const TTextAreaPict& area, BoxSize size, int32_t x, int32_t y);
  void AssignLook(const TIndicatorsParameters& s, Rendering* ahead);
  void TakeLook(const TextBoxLook& look);
  void Adopt(const TextBoxLook& look, MadeBox made);
  bool HasBox() const { return form == 0 || form == 1; }
  // Whether the box is rendered, at the pixel ratio forms are rendered at now (RenderedForms.h).
  bool BoxRenderedAtRatio() const;
  // Renders the laid-out text box, or again one that was let go; as RenderBoxAlone, only with
  // room left for it, and keeps it.
  void RenderBox();
  void KeepBox();
  void LetGoOfBox();
  void SetAllRects();
  // The text box's top-left corner on the surface.
  TPt BoxCorner() const;
  // The arrow from Pi to Pf, in a colour: its length and its turn, and the arrow made.
  struct ArrowPlace {
    int32_t Length = 0;
    double Rotation = 0;
  };
  ArrowPlace ArrowFromPiToPf() const;
  std::shared_ptr<TFleche> Arrow(Color colour) const;
  void DrawOnto(Graphics& g, int32_t originX, int32_t originY, Color arrowColour, const std::shared_ptr<Picture>& box,
                bool withArrow);
  // Marks covered the pixels of the box that its mask leaves opaque whole.
  static void CoverOpaqueBox(const Silhouette& silhouette, CoveredPixels& covered);
  // Makes the overlay ready and draws it.
  void Draw(Graphics& first, Graphics* second, Parts parts);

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
  std::shared_ptr<TPt> LTtext;
  std::shared_ptr<TTextAreaPict> TextAreaPict;
  Color ArrowColor;
  bool WithArrow = false;
  std::optional<TextBoxLook> laidOut_;
  // The laid-out box's size; zero when the box could not be made.
  BoxSize boxSize_;
  std::shared_ptr<Picture> box_;
};

class TIndicatorsOverLay::Rendering {
  friend class TIndicatorsOverLay;
  std::optional<TextBoxLook> look_;
  MadeBox made_;
};
