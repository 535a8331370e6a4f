#pragma once
// One stored annotation: its text, the centre of its text box (Pi) and the tip of its arrow
// (Pf), the style it takes its look from and the parts of that look it overrides. Deleting
// an annotation only clears Exist, so that every index into the document stays valid.

#include <cstdint>
#include <memory>
#include <string>

#include "Color.h"
#include "TPt.h"

class BinaryStream;

class TMessage {
public:
  std::string Texte;
  std::shared_ptr<TPt> Pi;
  std::shared_ptr<TPt> Pf;
  int32_t TextSize = 0;  // wrap width in pixels
  // -1 (any negative value) for the document's default style, else an extra style's index.
  int32_t IndexIndicatorsParameters = 0;
  int32_t IndexIndicatorOverlay = 0;
  int32_t Justif = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int32_t SizeCar = 0;
  Color ColorCar;
  int32_t VerticalOffSet = 0;
  int32_t Form = 0;
  bool Exist = false;

  // The annotation record of the document file.
  void Write(BinaryStream& s) const;
  // Fields that a file of that version lacks get their old defaults.
  void Read(BinaryStream& s, int32_t version);
  // Makes this annotation a copy of m, with points of its own.
  void Set(const std::shared_ptr<TMessage>& m);
};
