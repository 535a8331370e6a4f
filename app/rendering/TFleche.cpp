#include "TFleche.h"

#include "Graphics.h"
#include "Int32Math.h"
#include "RuntimeException.h"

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
  const TPt& at = Deref(p);
  Deref(g).DrawObject(shared_from_this(), at.x, at.y);
}

void TFleche::SetColor(Color c) {
  FillingColor = c;
  BorderColor = c;
  FillColor = c;
}
