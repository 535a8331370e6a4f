#include "WAnnotationStyle.h"

#include <algorithm>
#include <string>

#include "Annotate.h"
#include "AnnotationTexts.h"
#include "EditorLayout.h"
#include "InterfacePictures.h"
#include "Int32Math.h"
#include "NumberText.h"
#include "RuntimeException.h"
#include "SingleWindow.h"
#include "StringFunctions.h"
#include "TAnnoted.h"
#include "TFont.h"
#include "TIndicatorsOverLay.h"
#include "TPt.h"
#include "ZizurBasic.h"

WAnnotationStyle& WAnnotationStyle::Instance() { return SingleWindow([] { return new WAnnotationStyle(); }); }

WAnnotationStyle::WAnnotationStyle() {
  Layout();
  CreateControls();
  WireEvents();
  ApplyLangage();
}

// The form group and its buttons read "Forme", "Retangulaire" and "Circulaire" in every
// language: nothing translates them.
void WAnnotationStyle::ApplyLangage() {
  const AnnotationTexts* texts = AnnotationTextsFor(ZizurBasic::Langage);
  if (!texts) return;
  LabelColorArrow().SetText(texts->WAnnotationStyle_LabelColorArrow);
  LabelDeco().SetText(texts->WAnnotationStyle_LabelDeco);
  LabelBackgroundColor().SetText(texts->WAnnotationStyle_LabelBackgroundColor);
  LabelTextColor().SetText(texts->WAnnotationStyle_LabelTextColor);
  CBWithArrow().SetCaption(texts->WAnnotationStyle_CBWithArrow);
  LabelIndex().SetText(texts->WAnnotationStyle_LabelIndex);
}

// The window carries no menu bar of its own: the application's menus stay where they are.
void WAnnotationStyle::Layout() {
  SetTitle("Dialogue");
  SetFrame(WindowFrameKind::MovableModal);
  SetWidth(600);
  SetHeight(487);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(false);
  SetCloseBox(false);
  SetMinimizeBox(false);
  SetMaximizeBox(false);
  SetHasBackColor(false);
}

void WAnnotationStyle::CreateControls() {
  AddOkCancel(*this, 22, 444);
  Placed(AddControl<CombiEditNumStd>("CombiEditNumStdCornerRadius"), 23, 11, 100, 50);
  Placed(AddControl<CombiEditNumStd>("CombiEditNumStdMargin"), 147, 10, 100, 50);
  WhiteSwatch(Placed(AddControl<Rectangle>("RectDeco"), 80, 98, 50, 20));
  CentredLabel(Placed(AddControl<Label>("LabelDeco"), 22, 72, 173, 20), "Couleur de la décoration");
  CentredLabel(Placed(AddControl<Label>("LabelBackgroundColor"), 263, 72, 126, 20), "Couleur du fond");
  WhiteSwatch(Placed(AddControl<Rectangle>("RectBackGround"), 301, 98, 50, 20));
  CentredLabel(Placed(AddControl<Label>("LabelTextColor"), 460, 72, 118, 20), "Couleur du texte");
  WhiteSwatch(Placed(AddControl<Rectangle>("RectTextColor"), 494, 98, 50, 20));
  Placed(AddControl<CheckBox>("CBWithArrow"), 263, 23, 100, 20).SetCaption("Avec flèche");
  WhiteSwatch(Placed(AddControl<Rectangle>("RectColorArrow"), 425, 32, 50, 20));
  CentredLabel(Placed(AddControl<Label>("LabelColorArrow"), 388, 6, 137, 20), "Couleur de la flèche");
  Placed(AddControl<PopupMenu>("PopUpFonte"), 177, 130, 236, 20);
  Canvas& preview = Placed(AddControl<Canvas>("Cnvs"), 20, 162, 560, 200);
  preview.SetBackdrop(LunAvion());
  // Moved to a screen of another scale, the preview is drawn again at its pixels.
  preview.ScaleChanged = [this] {
    if (StyleAnnotation) MiseAjour();
  };
  CentredLabel(Placed(AddControl<Label>("LabelIndex"), 208, 421, 185, 20), "Index du nouveau style");
  CentredLabel(Placed(AddControl<Label>("LabelExtraStyleIndex"), 258, 444, 85, 20), "0");
  Placed(AddControl<CombiEditNumStd>("CombiEditNumStdVerticalOffset"), 20, 359, 100, 50);
  GroupBox& form = Placed(AddControl<GroupBox>("GBForm"), 224, 358, 354, 51);
  form.SetCaption("Forme");
  Placed(AddControl<RadioButton>("RBRectangulaire", &form), 237, 380, 106, 20).SetCaption("Retangulaire");
  Placed(AddControl<RadioButton>("RBCirculaire", &form), 416, 380, 153, 20).SetCaption("Circulaire");
}

void WAnnotationStyle::WireEvents() {
  PBOk().Action = [this] { PBOk_Action(); };
  PBCancel().Action = [this] { PBCancel_Action(); };
  CombiEditNumStdCornerRadius().CValueChanged = [this](double value) {
    Edit([&](TIndicatorsParameters& s) { s.CornerRadius = ToPixel(value); });
  };
  CombiEditNumStdMargin().CValueChanged = [this](double value) {
    Edit([&](TIndicatorsParameters& s) { s.Margin = ToPixel(value); });
  };
  // The field counts upwards, the stored offset downwards.
  CombiEditNumStdVerticalOffset().CValueChanged = [this](double value) {
    Edit([&](TIndicatorsParameters& s) { s.VerticalOffset = Int32::Neg(ToPixel(value)); });
  };
  const std::pair<Rectangle*, Color TIndicatorsParameters::*> swatches[] = {
      {&RectDeco(), &TIndicatorsParameters::DecoColor},
      {&RectBackGround(), &TIndicatorsParameters::TextBackgroundColor},
      {&RectTextColor(), &TIndicatorsParameters::TextColorOn},
      {&RectColorArrow(), &TIndicatorsParameters::ArrowColor},
  };
  // Named copies, not structured bindings: older compilers cannot capture those.
  for (const auto& entry : swatches) {
    Rectangle* swatch = entry.first;
    Color TIndicatorsParameters::*field = entry.second;
    swatch->MouseDown = [this, swatch, field](int32_t, int32_t) { return Swatch_MouseDown(*swatch, field); };
  }
  CBWithArrow().Action = [this] { CBWithArrow_Action(); };
  PopUpFonte().Change = [this] { PopUpFonte_Change(); };
  RBRectangulaire().Action = [this] { RBRectangulaire_Action(); };
  RBCirculaire().Action = [this] { RBCirculaire_Action(); };
  Activate = [this] { Event_Activate(); };
  // A close box, where the desktop offers one anyway, cancels.
  CancelClose = [this](bool) {
    IsOk = false;
    return false;
  };
}

// Runs at every activation, also when the editor comes back to the front after the colour
// picker: the controls are loaded from the style as edited so far and laid out anew.
void WAnnotationStyle::Event_Activate() {
  PopUpFonte().SetHeight(ZizurBasic::PBHeight);
  IsOk = false;
  CanChange = false;
  LoadFieldsAndSwatches();
  PlaceArrowControls();
  FillFontPopup();
  PlaceLowerControls();
  CanChange = true;
  MiseAjour();
}

void WAnnotationStyle::LoadFieldsAndSwatches() {
  const TIndicatorsParameters& style = Deref(StyleAnnotation);
  CombiEditNumStd& radius = CombiEditNumStdCornerRadius();
  CombiEditNumStd& margin = CombiEditNumStdMargin();
  SetUpNumberField(radius, Annotate::StrCornerRadius, style.CornerRadius, 0, 200);
  radius.SetTop(14);
  radius.SetLeft(20);
  SetUpNumberField(margin, Annotate::StrTextMargin, style.Margin, 0, 200);
  margin.SetTop(14);
  margin.SetLeft(radius.Left() + radius.Width() + 10);

  LabelDeco().SetTop(margin.Top() + margin.Height() + 10);
  RectDeco().SetTop(LabelDeco().Top() + LabelDeco().Height() + 5);
  for (Label* label : {&LabelBackgroundColor(), &LabelTextColor()}) label->SetTop(LabelDeco().Top());
  for (Rectangle* swatch : {&RectBackGround(), &RectTextColor()}) swatch->SetTop(RectDeco().Top());
  RectDeco().SetFillColor(style.DecoColor);
  RectBackGround().SetFillColor(style.TextBackgroundColor);
  RectTextColor().SetFillColor(style.TextColorOn);
}

void WAnnotationStyle::PlaceArrowControls() {
  const TIndicatorsParameters& style = Deref(StyleAnnotation);
  const CombiEditNumStd& margin = CombiEditNumStdMargin();
  CheckBox& arrow = CBWithArrow();
  arrow.SetTop(Centred(margin.Top(), margin.Height(), arrow.Height()));
  arrow.SetLeft(margin.Left() + margin.Width() + 10);
  arrow.SetValue(style.WithArrow);
  RectColorArrow().SetVisible(style.WithArrow);
  LabelColorArrow().SetVisible(style.WithArrow);
  LabelColorArrow().SetTop(14);
  LabelColorArrow().SetLeft(arrow.Left() + arrow.Width() + 5);
  RectColorArrow().SetLeft(Centred(LabelColorArrow().Left(), LabelColorArrow().Width(), RectColorArrow().Width()));
  RectColorArrow().SetTop(LabelColorArrow().Top() + LabelColorArrow().Height() + 5);
  RectColorArrow().SetFillColor(style.ArrowColor);
}

namespace {
bool SameFont(const TFont& a, const TFont& b) {
  return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
         a.UnderLine == b.UnderLine && a.Colour == b.Colour;
}

// The pop-up row of the style's font: 1 the default font, from 2 on extra font row - 2, 0 (the
// heading) for a font that is none of the document's.
int32_t RowOfFont(const TAnnoted& doc, const TFont& font) {
  if (SameFont(Deref(doc.DefaultFont), font)) return 1;
  for (std::size_t i = 0; i < doc.ExtraFonts.size(); ++i)
    if (SameFont(Deref(doc.ExtraFonts[i]), font)) return Int32::Add(static_cast<int32_t>(i), 2);
  return 0;
}
}  // namespace

// Row 0 is a heading, row 1 the default font, row r from 2 on extra font r - 2.
void WAnnotationStyle::FillFontPopup() {
  const TAnnoted& doc = Deref(Annotate::Annoted);
  PopupMenu& popup = PopUpFonte();
  popup.SetTop(RectTextColor().Top() + RectTextColor().Height() + 10);
  popup.SetLeft(Centred(0, Width(), popup.Width()));
  Cnvs().SetTop(popup.Top() + popup.Height() + 5);
  popup.DeleteAllRows();
  popup.AddRow(Annotate::StrFonteChoice);
  popup.AddRow(Annotate::StrDefaultFont);
  for (std::size_t i = 0; i < doc.ExtraFonts.size(); ++i)
    popup.AddRow(Annotate::StrExtraFont + " #" + Str(static_cast<int32_t>(i)));
  popup.SetListIndex(RowOfFont(doc, Deref(Deref(StyleAnnotation).TextFont)));
}

void WAnnotationStyle::PlaceLowerControls() {
  const TIndicatorsParameters& style = Deref(StyleAnnotation);
  CombiEditNumStd& offset = CombiEditNumStdVerticalOffset();
  SetUpNumberField(offset, "Offset vertical", Int32::Neg(style.VerticalOffset), -50, 50);
  offset.SetTop(Cnvs().Top() + Cnvs().Height() + 10);
  offset.SetLeft(20);

  // The radio buttons move with their group.
  GroupBox& form = GBForm();
  form.SetTop(offset.Top());
  form.SetLeft(Width() - form.Width() - 20);
  if (style.form == 0) RBRectangulaire().SetValue(true);
  else if (style.form == 1) RBCirculaire().SetValue(true);

  LabelIndex().SetTop(std::max(offset.Top() + offset.Height() + 10, form.Top() + form.Height() + 10));
  LabelExtraStyleIndex().SetTop(LabelIndex().Top() + LabelIndex().Height() + 5);
  LabelExtraStyleIndex().SetText(Annotate::StrExtraStyle + " #" + Str(ExtraIndicatorParametersIndex));
  PBOk().SetTop(LabelExtraStyleIndex().Top());
  PlaceOkCancel(*this, PBOk(), PBCancel());
  SetHeight(PBOk().Top() + PBOk().Height() + 20);
}

void WAnnotationStyle::MiseAjour() {
  TIndicatorsParameters& style = Deref(StyleAnnotation);
  IndicatorsOverLay = std::make_shared<TIndicatorsOverLay>();
  // The sample's values go into the style itself, and with it into the document on OK.
  style.Texte = "Lorem ipsum dolor sit amet";
  style.TailleTexte = 300;
  style.ParentWindow = this;
  style.Justify = 1;
  IndicatorsOverLay->Assign(StyleAnnotation);
  Canvas& canvas = Cnvs();
  IndicatorsOverLay->Pi = NewPoint(canvas.Width() / 2, canvas.Height() / 2);
  IndicatorsOverLay->Pf = NewPoint(canvas.Width(), canvas.Height() * 3 / 4);
  // The last preview leaves the canvas's own surface before the new one is drawn.
  canvas.Refresh();
  canvas.SetBackdrop(IndicatorsOverLay->Go1(canvas.Width(), canvas.Height(), LunAvion(), canvas.Graphics()));
}

template <class Write>
void WAnnotationStyle::Edit(Write write) {
  if (!CanChange) return;
  write(Deref(StyleAnnotation));
  MiseAjour();
}

bool WAnnotationStyle::Swatch_MouseDown(Rectangle& swatch, Color TIndicatorsParameters::* field) {
  if (PickColour(swatch, Deref(StyleAnnotation).*field) && CanChange) MiseAjour();
  return false;
}

void WAnnotationStyle::CBWithArrow_Action() {
  Edit([&](TIndicatorsParameters& s) {
    s.WithArrow = CBWithArrow().Value();
    RectColorArrow().SetVisible(s.WithArrow);
    LabelColorArrow().SetVisible(s.WithArrow);
  });
}

// A document font brings its colour as the text colour; the heading row keeps the font and
// takes the swatch's colour.
void WAnnotationStyle::PopUpFonte_Change() {
  if (!CanChange) return;
  TIndicatorsParameters& style = Deref(StyleAnnotation);
  const TAnnoted& doc = Deref(Annotate::Annoted);
  const int32_t row = PopUpFonte().ListIndex();
  if (row >= 1) {
    const std::shared_ptr<TFont>& font = row == 1 ? doc.DefaultFont : At(doc.ExtraFonts, row - 2);
    Deref(style.TextFont).Set(font);
    RectTextColor().SetFillColor(Deref(font).Colour);
  }
  style.TextColorOn = RectTextColor().FillColor();
  MiseAjour();
}

void WAnnotationStyle::RBRectangulaire_Action() {
  Edit([&](TIndicatorsParameters& s) { s.form = RBRectangulaire().Value() ? 0 : 1; });
}

void WAnnotationStyle::RBCirculaire_Action() {
  Edit([&](TIndicatorsParameters& s) { s.form = RBCirculaire().Value() ? 1 : 0; });
}

// A number typed outside its field's limits is named before the editor closes, and keeps it
// open: the style would otherwise silently keep the field's previous value.
void WAnnotationStyle::PBOk_Action() {
  for (CombiEditNumStd* field :
       {&CombiEditNumStdCornerRadius(), &CombiEditNumStdMargin(), &CombiEditNumStdVerticalOffset()})
    if (!field->CheckRange()) return;
  IsOk = true;
  Hide();
}

void WAnnotationStyle::PBCancel_Action() {
  IsOk = false;
  Hide();
}
