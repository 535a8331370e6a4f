#include "TFleche.h"

#include <cmath>

#include "Graphics.h"
#include "Int32Math.h"
#include "RuntimeException.h"

namespace {
// The head's outline; the shaft, 6 wide, joins it at x = -35.
constexpr int32_t kHead[][2] = {{0, 0}, {-40, 12}, {-35, 3}, {-35, -3}, {-40, -12}};
constexpr double kShaftWidth = 6;
// The shaft reaches a little into the head, which covers it there, so that no seam shows.
constexpr double kShaftEnd = -30;
// The head's extent behind the tip and on either side of the shaft's line.
constexpr double kHeadBack = -40;
constexpr double kHeadHalfWidth = 12;
}  // namespace

void TFleche::Create(int32_t length) {
  const int32_t tail = Int32::Neg(length);
  const int32_t outline[8][2] = {{0, 0},   {-40, 12}, {-35, 3},  {tail, 3},
                                 {tail, 0}, {tail, -3}, {-35, -3}, {-40, -12}};
  NbrPt = 8;
  APt.clear();
  for (const auto& xy : outline) APt.push_back(NewPoint(xy[0], xy[1]));
  for (int32_t i = 0; i < NbrPt; ++i) {
    const TPt& from = *APt[static_cast<size_t>(i)];
    const TPt& to = *APt[static_cast<size_t>((i + 1) % NbrPt)];
    AddLine(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x), static_cast<float>(to.y));
  }
  head_ = std::make_shared<FigureShape>();
  for (size_t i = 0; i < std::size(kHead); ++i) {
    const auto& from = kHead[i];
    const auto& to = kHead[(i + 1) % std::size(kHead)];
    head_->AddLine(static_cast<float>(from[0]), static_cast<float>(from[1]), static_cast<float>(to[0]), static_cast<float>(to[1]));
  }
  length_ = length;
  Fill = 100;
  Border = 100;
  BorderWidth = 1;
  Rotation = 0;
  BorderColor = FillingColor;
  FillColor = FillingColor;
  X = 0;
  Y = 0;
}

void TFleche::Draw(const std::shared_ptr<Graphics>& g, const std::shared_ptr<TPt>& p) {
  Graphics& graphics = Deref(g);
  DrawWithin(graphics, Deref(p), 0, 0, graphics.Width(), graphics.Height());
}

// The outline's border runs half its width outside the outline: the shaft is that much wider
// and longer, as the head is.
void TFleche::DrawWithin(Graphics& g, const TPt& p, int32_t clipX, int32_t clipY, int32_t clipWidth, int32_t clipHeight) {
  if (!head_) return;
  head_->Fill = Fill;
  head_->Border = Border;
  head_->BorderWidth = BorderWidth;
  head_->FillColor = FillColor;
  head_->BorderColor = BorderColor;
  head_->Rotation = Rotation;
  head_->Scale = Scale;
  head_->X = X;
  head_->Y = Y;
  const CoveredPixels::Spot tail = Placed(p, ShaftTail(), 0);
  const CoveredPixels::Spot end = Placed(p, kShaftEnd, 0);
  g.ForeColor = FillColor;
  g.FillStrip(tail.X, tail.Y, end.X, end.Y, ShaftWidth(), clipX, clipY, clipWidth, clipHeight);
  g.DrawObject(head_, p.x, p.y, clipX, clipY, clipWidth, clipHeight);
}

CoveredPixels::Spot TFleche::Placed(const TPt& p, double x, double y) const {
  const double c = std::cos(Rotation) * Scale;
  const double s = std::sin(Rotation) * Scale;
  return {p.x + X + c * x - s * y, p.y + Y + s * x + c * y};
}

double TFleche::StrokeWidth() const { return BorderWidth > 0 ? BorderWidth : 0; }

double TFleche::ShaftTail() const { return -static_cast<double>(length_) - StrokeWidth() / 2; }

double TFleche::ShaftWidth() const { return (kShaftWidth + StrokeWidth()) * std::abs(Scale); }

// Each part as a band along the arrow, as wide as the part and a margin more on every side:
// the surface's fixed-point rounding and antialiasing reach a pixel beyond the shape, and the
// head's mitred border up to twice its width beyond its corners.
std::array<CoveredPixels::Outline, 2> TFleche::ReachOf(const TPt& p) const {
  const double c = std::cos(Rotation), s = std::sin(Rotation);
  const double along = Scale < 0 ? -1 : 1;
  const auto band = [&](double from, double to, double halfWidth, double margin) {
    const CoveredPixels::Spot a = Placed(p, from, 0), b = Placed(p, to, 0);
    const double ux = c * along * margin, uy = s * along * margin;
    const double nx = -s * (halfWidth + margin), ny = c * (halfWidth + margin);
    return CoveredPixels::Outline{{{a.X - ux + nx, a.Y - uy + ny}, {b.X + ux + nx, b.Y + uy + ny},
                                   {b.X + ux - nx, b.Y + uy - ny}, {a.X - ux - nx, a.Y - uy - ny}}};
  };
  const double shaftMargin = 2;
  const double headMargin = 2 * StrokeWidth() + 2;
  // The shaft runs from its tail towards the tip whichever lies ahead.
  const double shaftFrom = std::min(ShaftTail(), kShaftEnd), shaftTo = std::max(ShaftTail(), kShaftEnd);
  return {band(shaftFrom, shaftTo, ShaftWidth() / 2, shaftMargin), band(kHeadBack, 0, kHeadHalfWidth * std::abs(Scale), headMargin)};
}

std::array<CoveredPixels::Outline, 2> TFleche::Reach(const TPt& p, int32_t length, double rotation) {
  // The settings Create gives, without its outline.
  TFleche arrow;
  arrow.length_ = length;
  arrow.BorderWidth = 1;
  arrow.Scale = 1;
  arrow.Rotation = rotation;
  return arrow.ReachOf(p);
}

void TFleche::SetColor(Color c) {
  FillingColor = c;
  BorderColor = c;
  FillColor = c;
}
