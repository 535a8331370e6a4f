/*
 * Fills annotation styles from defaults, from another style or from a document stream, and writes
 * them back. Each of these routes gives the style a new font object, so a font is not shared
 * between styles by copying. Write stores the current layout, while Read uses the version to
 * decide which fields are present.
 */
#include "TIndicatorsParameters.h"

#include "Annotate.h"
#include "BinaryStream.h"
#include "RecordFields.h"
#include "RuntimeException.h"

namespace {
// Stands in for the margin that older files lack; it differs from the 2 that Init gives new
// styles.
constexpr int32_t MarginBeforeVersion3 = 5;
}  // namespace

void TIndicatorsParameters::Init(Window* w, const std::shared_ptr<TFont>& f) {
  CornerRadius = 3;
  ParentWindow = w;
  DecoColor = Color::FromHex(0x999999);
  TextBackgroundColor = Color::FromHex(0xE2E2E2);
  TextColorOff = Color{};
  TextColorOn = Color{};
  // A copy, so that later edits of f do not alter this style.
  TextFont = std::make_shared<TFont>();
  TextFont->Set(f);
  Margin = 2;
  Justify = 1;
  TailleTexte = 200;
  ArrowColor = Color{};
  WithArrow = true;
  form = 0;
  VerticalOffset = 0;
}

void TIndicatorsParameters::Set(const std::shared_ptr<TIndicatorsParameters>& s) {
  const TIndicatorsParameters& source = Deref(s);
  ArrowColor = source.ArrowColor;
  CornerRadius = source.CornerRadius;
  DecoColor = source.DecoColor;
  Justify = source.Justify;
  Margin = source.Margin;
  ParentWindow = source.ParentWindow;
  TailleTexte = source.TailleTexte;
  TextBackgroundColor = source.TextBackgroundColor;
  TextColorOn = source.TextColorOn;
  TextColorOff = source.TextColorOff;
  Texte = source.Texte;
  // A new object rather than a Set on the old one, so whoever still holds the previous font keeps
  // its values.
  TextFont = std::make_shared<TFont>();
  TextFont->Init();
  TextFont->Set(source.TextFont);
  WithArrow = source.WithArrow;
  form = source.form;
  VerticalOffset = source.VerticalOffset;
}

void TIndicatorsParameters::Write(BinaryStream& s) const {
  RecordFields::WriteColour(s, ArrowColor);
  s.WriteLong(CornerRadius);
  RecordFields::WriteColour(s, DecoColor);
  s.WriteLong(Justify);
  s.WriteLong(TailleTexte);
  s.WriteLong(Margin);
  RecordFields::WriteColour(s, TextBackgroundColor);
  RecordFields::WriteColour(s, TextColorOff);
  RecordFields::WriteColour(s, TextColorOn);
  Deref(TextFont).write(s);
  s.WriteBoolean(WithArrow);
  s.WritePString(Texte);
  s.WriteLong(form);
  s.WriteLong(VerticalOffset);
}

// A field absent from the version must not be read at all, or every later field would shift. A
// version 5 file, for example, supplies margin and form but gets a vertical offset of 0.
void TIndicatorsParameters::Read(BinaryStream& s, int32_t version) {
  ArrowColor = RecordFields::ReadColour(s);
  CornerRadius = RecordFields::ReadBoxMeasure(s);
  DecoColor = RecordFields::ReadColour(s);
  Justify = s.ReadLong();
  TailleTexte = RecordFields::ReadWrapWidth(s);
  Margin = version >= 3 ? RecordFields::ReadBoxMeasure(s) : MarginBeforeVersion3;
  TextBackgroundColor = RecordFields::ReadColour(s);
  TextColorOff = RecordFields::ReadColour(s);
  TextColorOn = RecordFields::ReadColour(s);
  TextFont = std::make_shared<TFont>();
  TextFont->Read(s);
  WithArrow = s.ReadBoolean();
  Texte = s.ReadPString();
  // The window is not part of the record, so a style read from a file is attached to the main
  // window.
  ParentWindow = Annotate::MainWindow;
  form = version >= 5 ? s.ReadLong() : 0;
  VerticalOffset = version >= 6 ? RecordFields::ReadVerticalOffset(s) : 0;
}

// No Init is needed, as Set assigns every field.
std::shared_ptr<TIndicatorsParameters> CopyOf(const std::shared_ptr<TIndicatorsParameters>& s) {
  auto copy = std::make_shared<TIndicatorsParameters>();
  copy->Set(s);
  return copy;
}
