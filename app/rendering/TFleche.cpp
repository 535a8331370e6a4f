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
  const double border = BorderWidth > 0 ? BorderWidth : 0;
  const double c = std::cos(Rotation) * Scale;
  const double s = std::sin(Rotation) * Scale;
  const auto placed = [&](double x, double y, double& px, double& py) {
    px = p.x + X + c * x - s * y;
    py = p.y + Y + s * x + c * y;
  };
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  placed(-static_cast<double>(length_) - border / 2, 0, x1, y1);
  placed(kShaftEnd, 0, x2, y2);
  g.ForeColor = FillColor;
  g.FillStrip(x1, y1, x2, y2, (kShaftWidth + border) * std::abs(Scale), clipX, clipY, clipWidth, clipHeight);
  g.DrawObject(head_, p.x, p.y, clipX, clipY, clipWidth, clipHeight);
}

void TFleche::SetColor(Color c) {
  FillingColor = c;
  BorderColor = c;
  FillColor = c;
}
