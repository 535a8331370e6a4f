/*
 * Moves font values between the document stream and font objects. The record has the same layout
 * in every file version, so write and Read must keep identical field order.
 */
#include "TFont.h"

#include "BinaryStream.h"
#include "RecordFields.h"
#include "RuntimeException.h"

void TFont::Init() {
  Name = "System";
  Size = 0;
  Bold = false;
  Italic = false;
  UnderLine = false;
  Colour = Color{};
}

void TFont::write(BinaryStream& s) const {
  s.WriteBoolean(Bold);
  s.WriteBoolean(Italic);
  s.WriteBoolean(UnderLine);
  s.WritePString(Name);
  s.WriteLong(Size);
  RecordFields::WriteColour(s, Colour);
}

void TFont::Read(BinaryStream& s) {
  Bold = s.ReadBoolean();
  Italic = s.ReadBoolean();
  UnderLine = s.ReadBoolean();
  Name = s.ReadPString();
  Size = RecordFields::ReadFontSize(s);
  Colour = RecordFields::ReadColour(s);
}

// Overwrites the values in place, so every holder of this font sees the change.
void TFont::Set(const std::shared_ptr<TFont>& f) {
  const TFont& source = Deref(f);
  Bold = source.Bold;
  Colour = source.Colour;
  Italic = source.Italic;
  Name = source.Name;
  Size = source.Size;
  UnderLine = source.UnderLine;
}

// Set replaces everything Init gave; later changes to the copy do not reach f.
std::shared_ptr<TFont> CopyOf(const std::shared_ptr<TFont>& f) {
  auto copy = std::make_shared<TFont>();
  copy->Init();
  copy->Set(f);
  return copy;
}
