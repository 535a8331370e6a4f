#pragma once
// A 2D figure made of line segments, filled and bordered, drawn by Graphics::DrawObject. The
// segments, joined in the order they were added, outline one closed polygon. The figure turns
// by Rotation radians about its origin (a positive angle turns +x towards +y, since y grows
// downwards), is scaled by Scale about its origin, and is placed with its origin at
// (X, Y) from the point it is drawn at.

#include <vector>

#include "Color.h"

struct FigureSegment {
  float X1 = 0;
  float Y1 = 0;
  float X2 = 0;
  float Y2 = 0;
};

class FigureShape {
public:
  virtual ~FigureShape() = default;

  void AddLine(float x1, float y1, float x2, float y2) { segments_.push_back({x1, y1, x2, y2}); }
  const std::vector<FigureSegment>& Segments() const { return segments_; }

  double Fill = 100;        // opacity of the fill, in percent
  double Border = 100;      // opacity of the border, in percent
  double BorderWidth = 1;   // in pixels of the surface, not scaled
  Color FillColor;
  Color BorderColor;
  double Rotation = 0;      // radians
  double Scale = 1;
  double X = 0;
  double Y = 0;

private:
  std::vector<FigureSegment> segments_;
};
