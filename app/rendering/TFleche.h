#pragma once
// The arrow that joins an annotation's text box to the point it designates: a closed outline
// pointing along +x with its tip on the origin, filled and bordered in one colour. It is built
// once per painting; a second Create would add its segments to those already there. Always
// held through std::shared_ptr, since drawing hands the shape itself to the surface.
//
// Drawing gives the outline's shape as its head and its shaft apart: the shaft, as long as the
// arrow, is a straight band, which the surface draws in a small fraction of the time a long
// thin polygon takes.

#include <cstdint>
#include <memory>
#include <vector>

#include "Color.h"
#include "CoveredPixels.h"
#include "FigureShape.h"
#include "TPt.h"

class Graphics;

class TFleche : public FigureShape, public std::enable_shared_from_this<TFleche> {
public:
  int32_t NbrPt = 0;
  std::vector<std::shared_ptr<TPt>> APt;
  Color FillingColor;

  // The outline of an arrow whose tail lies `length` pixels behind the tip. Below the head's
  // length the tail falls inside the head and the outline folds over itself.
  virtual void Create(int32_t length);
  // With the tip at p, turned and scaled by the shape's settings.
  virtual void Draw(const std::shared_ptr<Graphics>& g, const std::shared_ptr<TPt>& p);
  // The same, as far as it lies inside the clip rectangle.
  void DrawWithin(Graphics& g, const TPt& p, int32_t clipX, int32_t clipY, int32_t clipWidth, int32_t clipHeight);
  virtual void SetColor(Color c);
  // Outlines that together hold every pixel drawing an arrow made by Create(length), turned by
  // `rotation`, with the tip at p may touch, its antialiased edges and the head's border
  // included; for the settings Create gives, made without making the arrow.
  static std::array<CoveredPixels::Outline, 2> Reach(const TPt& p, int32_t length, double rotation);

private:
  // Where a point of the outline's own coordinates falls with the tip at p.
  CoveredPixels::Spot Placed(const TPt& p, double x, double y) const;
  // The border stroke's width, the shaft's tail and the shaft's width as drawn.
  double StrokeWidth() const;
  double ShaftTail() const;
  double ShaftWidth() const;
  std::array<CoveredPixels::Outline, 2> ReachOf(const TPt& p) const;
  // The head of the outline, from the tip back to where the shaft joins it.
  std::shared_ptr<FigureShape> head_;
  int32_t length_ = 0;
};
