#pragma once
// Draws into a picture or into a canvas's backing image. Shapes and text are antialiased. An
// outline drawn at (x, y, w, h) stays inside those w x h pixels; rounded-rectangle arcs are
// given as diameters. Text sizes are pixels; the font "System" is the application's default
// family.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Color.h"

class FigureShape;
class PaintSurface;
class Picture;
class QLineF;
class QImage;
class QPainter;
class QRectF;

class Graphics {
public:
  explicit Graphics(std::shared_ptr<PaintSurface> surface);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Settings read by every later drawing operation.
  Color ForeColor;                  // shapes, lines and text
  // The pen: a rectangle's sides are PenWidth wide and its top and bottom PenHeight high;
  // lines, ovals and rounded rectangles take the larger of the two.
  int32_t PenWidth = 1;
  int32_t PenHeight = 1;
  std::string TextFont = "System";
  int32_t TextSize = 0;             // pixels; 0 is the default size, 12
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;

  int32_t Width() const;
  int32_t Height() const;
  // The surface's pixels along each side of each of the program's (Picture.h): drawing is in
  // the program's pixels, and comes out at the surface's.
  double PixelRatio() const;

  void FillRect(int32_t x, int32_t y, int32_t width, int32_t height);
  void DrawRect(int32_t x, int32_t y, int32_t width, int32_t height);
  void FillRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth, int32_t arcHeight);
  void DrawRoundRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t arcWidth, int32_t arcHeight);
  void FillOval(int32_t x, int32_t y, int32_t width, int32_t height);
  void DrawOval(int32_t x, int32_t y, int32_t width, int32_t height);
  // The pen hangs below and to the right of the line through the two points.
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  // Text with its baseline at y. With a wrap width above 0 the text is broken into lines of
  // at most that width, one TextHeight apart: at word boundaries, inside a word only when it
  // is wider than a line.
  void DrawString(const std::string& text, int32_t x, int32_t baseline, int32_t wrapWidth = 0);
  double StringWidth(const std::string& text);
  int32_t TextHeight();   // line height
  int32_t TextAscent();

  // The picture at its own size, honouring its mask; a picture of this surface's pixel ratio is
  // copied pixel for pixel.
  void DrawPicture(const std::shared_ptr<Picture>& picture, int32_t x, int32_t y);
  // The source rectangle of the picture scaled into the destination rectangle, honouring its
  // mask. Empty rectangles draw nothing. A picture drawn whole and smaller than it is, that has
  // not decoded its pixels yet, is decoded at the size it takes in this surface's pixels.
  void DrawPicture(const std::shared_ptr<Picture>& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight);

  // A band `width` wide along the line from (x1, y1) to (x2, y2), cut square at both points, in
  // the fore colour, as far as it lies inside the clip rectangle. Qt draws such a band far
  // faster than the same shape as a long thin polygon.
  void FillStrip(double x1, double y1, double x2, double y2, double width, int32_t clipX, int32_t clipY,
                 int32_t clipWidth, int32_t clipHeight);

  // The figure with its origin at (x, y), rotated and scaled by its own settings. However far
  // away its points lie, only what falls on the surface is drawn.
  void DrawObject(const std::shared_ptr<FigureShape>& shape, int32_t x, int32_t y);
  // The same, as far as the figure lies inside the clip rectangle.
  void DrawObject(const std::shared_ptr<FigureShape>& shape, int32_t x, int32_t y, int32_t clipX, int32_t clipY,
                  int32_t clipWidth, int32_t clipHeight);

  // Limits every later drawing through this graphics to the rectangle rounded out to whole
  // tiles of kClipTile pixels (from the surface's corner), until Unclip. Inside it, drawing
  // leaves exactly the pixels that drawing without the limit leaves there, so a part of a
  // surface can be drawn again alone. Other graphics of the same surface are not limited.
  struct Clip {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
  };
  // Returns the rectangle drawing is limited to.
  Clip ClipTo(int32_t x, int32_t y, int32_t width, int32_t height);
  void Unclip();
  bool Clipped() const { return clip_.has_value(); }
  static constexpr int32_t kClipTile = 128;

  // For drawing into parts of the surface on several threads at once: a graphics of its own on
  // the same pixels, for one thread, which limits it to its part (ClipTo) so that no two
  // threads write the same pixel. Nothing else draws into the surface while twins do. The
  // surface is recorded as changed all over when the twin is made.
  std::shared_ptr<Graphics> Twin();

  // For the platform: the painter, limited to the clip rectangle (nullptr on a surface without
  // pixels, such as an empty picture, so it doubles as "has a drawing context") and the surface
  // drawn into. Code that draws through the painter calls Surface().MarkChanged() afterwards.
  QPainter* Painter();
  PaintSurface& Surface() const { return *surface_; }

private:
  // The text settings that the current font was found for.
  struct FontSettings {
    std::string Family;
    int32_t Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    friend bool operator==(const FontSettings&, const FontSettings&) = default;
  };
  struct SharedFont;
  SharedFont& Font();
  void StrokeTiled(QPainter& p, const QLineF& line, double width, const QRectF& clip);
  // Draws a picture, whole and scaled down, decoded at the size it takes in this surface's
  // pixels when it has not decoded its pixels yet; false when it has them.
  bool DrawDecodedAtSize(const Picture& source, int32_t x, int32_t y, int32_t width, int32_t height);
  // Draws the image's `from` (its own pixels) scaled into the target, the same whatever the clip.
  void DrawScaled(QPainter& p, const QRectF& target, const QImage& image, const QRectF& from);
  // Copies the image's pixels within `from` (its own pixels) one for one onto the surface's,
  // moved by (dx, dy) of the program's pixels.
  void CopyPixels(QPainter& p, const QImage& image, const QRectF& from, double dx, double dy);
  // The part of the rectangle on the surface and inside the clip.
  QRectF Visible(const QRectF& r) const;
  // Records a drawing that may have changed the pixels of that rectangle.
  void Changed(const QRectF& where);

  std::shared_ptr<PaintSurface> surface_;
  std::optional<Clip> clip_;
  FontSettings fontSettings_;
  SharedFont* font_ = nullptr;
};
