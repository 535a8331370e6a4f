/*
 * Stores, reads and copies single annotations. Write produces the full current record, and Read
 * fills in what older versions lack. Style and overlay indices are taken as found, since only the
 * document knows the ranges they must lie in.
 */
#include "TMessage.h"

#include "BinaryStream.h"
#include "RecordFields.h"
#include "RuntimeException.h"

namespace {
// The coordinates go through locals because C++ does not fix the order in which arguments are
// evaluated; two reads inside the call could swap x and y.
std::shared_ptr<TPt> ReadPoint(BinaryStream& s) {
  const int32_t x = s.ReadLong();
  const int32_t y = s.ReadLong();
  return NewPoint(x, y);
}

void WritePoint(BinaryStream& s, const TPt& p) {
  s.WriteLong(p.x);
  s.WriteLong(p.y);
}
}  // namespace

void TMessage::Write(BinaryStream& s) const {
  s.WriteLong(IndexIndicatorOverlay);
  s.WriteLong(IndexIndicatorsParameters);
  s.WriteLong(Justif);
  s.WriteLong(SizeCar);
  RecordFields::WriteColour(s, ColorCar);
  s.WriteBoolean(Bold);
  s.WriteBoolean(Italic);
  s.WriteBoolean(Underline);
  // The arrow tip precedes the box centre in the file, and Read relies on that order.
  WritePoint(s, Deref(Pf));
  WritePoint(s, Deref(Pi));
  s.WritePString(Texte);
  s.WriteLong(TextSize);
  s.WriteLong(VerticalOffSet);
  s.WriteLong(Form);
  s.WriteBoolean(Exist);
}

// A version 6 file, for example, supplies justification and character style, but gets offset 0,
// form 0 and Exist true.
void TMessage::Read(BinaryStream& s, int32_t version) {
  IndexIndicatorOverlay = s.ReadLong();
  IndexIndicatorsParameters = s.ReadLong();
  Justif = version >= 2 ? s.ReadLong() : 0;
  const bool hasCharacterStyle = version >= 4;
  SizeCar = hasCharacterStyle ? RecordFields::ReadFontSize(s) : 0;
  ColorCar = hasCharacterStyle ? RecordFields::ReadColour(s) : Color{};
  // When the flag is false, && skips the read, so no byte of an older file is consumed.
  Bold = hasCharacterStyle && s.ReadBoolean();
  Italic = hasCharacterStyle && s.ReadBoolean();
  Underline = hasCharacterStyle && s.ReadBoolean();
  Pf = ReadPoint(s);
  Pi = ReadPoint(s);
  Texte = s.ReadPString();
  TextSize = RecordFields::ReadWrapWidth(s);
  VerticalOffSet = version >= 7 ? RecordFields::ReadVerticalOffset(s) : 0;
  Form = version >= 7 ? s.ReadLong() : 0;
  // Older files have no deletion mark, so all their annotations count as present.
  Exist = version >= 8 ? s.ReadBoolean() : true;
}

void TMessage::Set(const std::shared_ptr<TMessage>& m) {
  const TMessage& source = Deref(m);
  IndexIndicatorOverlay = source.IndexIndicatorOverlay;
  IndexIndicatorsParameters = source.IndexIndicatorsParameters;
  Justif = source.Justif;
  // New points replace the old ones, so other holders of the previous points see no move.
  Pf = CopyOf(source.Pf);
  Pi = CopyOf(source.Pi);
  Texte = source.Texte;
  TextSize = source.TextSize;
  SizeCar = source.SizeCar;
  ColorCar = source.ColorCar;
  Bold = source.Bold;
  Italic = source.Italic;
  Underline = source.Underline;
  VerticalOffSet = source.VerticalOffSet;
  Form = source.Form;
  Exist = source.Exist;
}
