#pragma once
// One laid-out line of a text box: its characters as drawn and its alignment.

#include <cstdint>
#include <string>

class TLineType {
public:
  std::string Texte;
  int32_t Alignement = 0;  // 0 left, 1 centred, 2 right, 3 both edges; others are not drawn
};
