#pragma once
// A point of the canvas in whole pixels (y grows downwards). Points are objects with identity:
// holders share them through std::shared_ptr, and a copy is made explicitly with Set.

#include <cstdint>
#include <memory>

class TPt {
public:
  int32_t x = 0;
  int32_t y = 0;
  // What Len last computed; 0 until then, and neither Set changes it.
  double Length = 0;

  void Set(int32_t newX, int32_t newY);
  void Set(const std::shared_ptr<TPt>& p);

  // self - p and self + p as new points; coordinates wrap like every Int32.
  std::shared_ptr<TPt> Operator_Subtract(const std::shared_ptr<TPt>& p) const;
  std::shared_ptr<TPt> Operator_Add(const std::shared_ptr<TPt>& p) const;
  // The forms taken when this point is the right operand: p - self and p + self.
  std::shared_ptr<TPt> Operator_SubtractRight(const std::shared_ptr<TPt>& p) const;
  std::shared_ptr<TPt> Operator_AddRight(const std::shared_ptr<TPt>& p) const;

  // Distance from (0, 0), also kept in Length.
  double Len();
};

// A new point at (x, y), and a new point with p's coordinates.
std::shared_ptr<TPt> NewPoint(int32_t x, int32_t y);
std::shared_ptr<TPt> CopyOf(const std::shared_ptr<TPt>& p);
