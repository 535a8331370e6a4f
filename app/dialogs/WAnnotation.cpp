/*
 * Edits one annotation by keeping two objects in step: Messages, with the annotation's own values,
 * and StyleAnnotation, the style it is drawn with. The first activation of a showing fills the
 * controls while CanChange is off, draws a first preview and then turns CanChange on. From there
 * the handlers write into Messages, mostly through Edit, and MiseAjour carries the values into the
 * style and redraws on the caller's surfaces. OK, Cancel and the close box all finish in
 * EndShowing, which sets IsOk and lets the next activation load again.
 */
#include "WAnnotation.h"

#include <string>

#include "Annotate.h"
#include "AnnotationTexts.h"
#include "DocumentDrawing.h"
#include "EditorLayout.h"
#include "Graphics.h"
#include "Int32Math.h"
#include "NumberText.h"
#include "Picture.h"
#include "Placed.h"
#include "RuntimeException.h"
#include "SingleWindow.h"
#include "StringFunctions.h"
#include "SystemFunctions.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TIndicatorsParameters.h"
#include "TMessage.h"
#include "TPt.h"
#include "ZizurBasic.h"

namespace {
const Color kOutlineGrey = Color::FromHex(0x7F7F7F);
// The document file stores a text in at most 255 bytes.
constexpr std::size_t kMaxTextBytes = 255;

// The text within maxBytes: the excess goes from just before the caret, where the text was
// typed or pasted, then (when that is not enough) from the end. The caret follows the cut.
std::string WithinBytes(const std::string& text, int32_t& caret, std::size_t maxBytes) {
  std::string before = Left(text, caret);
  std::string after = text.substr(before.size());
  // The text must be longer than maxBytes: these sizes are unsigned, and a shorter text would make
  // the difference wrap to a huge number.
  const std::size_t excess = text.size() - maxBytes;
  // With a limit of 255, a text of 260 bytes and 20 of them before the caret, the excess is 5: the
  // part before is cut to 15 and the 240 after it stay.
  if (excess < before.size()) {
    before.resize(WholeCharacterBytes(before, before.size() - excess));
  } else {
    // With 3 bytes before the caret and the same excess of 5, dropping all 3 is not enough, so the
    // 257 bytes after it are cut to the limit as well.
    before.clear();
    after.resize(WholeCharacterBytes(after, maxBytes));
  }
  // Counted again from what is left before the caret, so it becomes 0 when that part was dropped
  // whole.
  caret = Len(before);
  return before + after;
}
}  // namespace

WAnnotation& WAnnotation::Instance() { return SingleWindow([] { return new WAnnotation(); }); }

WAnnotation::WAnnotation() {
  Layout();
  // Must come before WireEvents and ApplyLangage, which both look the controls up by name.
  CreateControls();
  WireEvents();
  ApplyLangage();
}

void WAnnotation::ApplyLangage() {
  const AnnotationTexts* texts = AnnotationTextsFor(ZizurBasic::Langage);
  // Without texts for the language the captions stay as they were, at first the designed ones from
  // CreateControls.
  if (!texts) return;
  GBStyle().SetCaption(texts->WAnnotation_GBStyle);
  CBBold().SetCaption(texts->WAnnotation_CBBold);
  CBItalic().SetCaption(texts->WAnnotation_CBItalic);
  CBUnderline().SetCaption(texts->WAnnotation_CBUnderline);
  LabelColor().SetText(texts->WAnnotation_LabelColor);
  GBJustif().SetCaption(texts->WAnnotation_GBJustif);
  RBLeft().SetCaption(texts->WAnnotation_RBLeft);
  RBRight().SetCaption(texts->WAnnotation_RBRight);
  RBCenter().SetCaption(texts->WAnnotation_RBCenter);
  RBJustify().SetCaption(texts->WAnnotation_RBJustify);
  LabelCSliderH1().SetText(texts->WAnnotation_LabelCSliderH1);
}

void WAnnotation::Layout() {
  SetTitle("Dialogue");
  SetFrame(WindowFrameKind::MovableModal);
  SetWidth(600);
  // A starting height: PlaceBottomRow sets the real one at each showing, from where the OK button
  // ends up.
  SetHeight(573);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetHasBackColor(false);
}

// The positions here are the designed ones. A showing moves the groups, the text area, the slider,
// the fields and the buttons again, each from its neighbours' sizes, so a change here to a place
// may not show, while a change to a size shifts what stands beside it.
void WAnnotation::CreateControls() {
  AddOkCancel(*this, 20, 533);
  Placed(AddControl<PopupMenu>("PopUpAnnotationStyle"), 302, 14, 216, 20);
  Placed(AddControl<CSliderH>("CSliderH1"), 251, 70, 300, 48);
  CentredLabel(Placed(AddControl<Label>("LabelCSliderH1"), 262, 39, 289, 20), "Sans_titre");

  GroupBox& justif = Placed(AddControl<GroupBox>("GBJustif"), 20, 20, 166, 144);
  justif.SetCaption("Sans_titre");
  Placed(AddControl<RadioButton>("RBLeft", &justif), 31, 49, 100, 20).SetCaption("CBLeft");
  Placed(AddControl<RadioButton>("RBCenter", &justif), 31, 103, 100, 20).SetCaption("CBCenter");
  Placed(AddControl<RadioButton>("RBJustify", &justif), 31, 130, 100, 20).SetCaption("CBJustify");
  Placed(AddControl<RadioButton>("RBRight", &justif), 31, 77, 100, 20).SetCaption("CBRight");

  Placed(AddControl<TextArea>("TextAnnotation"), 60, 176, 484, 160).SetTextSize(18);

  AddStyleGroup(*this, 270, 390);
  WhiteSwatch(Placed(AddControl<Rectangle>("RectTextColor"), 382, 437, 60, 40));
  Placed(AddControl<CombiEditNumStd>("CombiEditNumStdSize"), 158, 431, 100, 50);
  CentredLabel(Placed(AddControl<Label>("LabelColor"), 375, 413, 60, 20), "Couleur");
  Placed(AddControl<CombiEditNumStd>("CombiEditNumStdVerticalOffset"), 46, 431, 100, 50);

  GroupBox& form = Placed(AddControl<GroupBox>("GBForm"), 460, 390, 128, 87);
  form.SetCaption("Forme");
  Placed(AddControl<RadioButton>("RBRectangulaire", &form), 470, 414, 110, 20).SetCaption("Rectangulaire");
  Placed(AddControl<RadioButton>("RBCirculaire", &form), 470, 446, 100, 20).SetCaption("Circulaire");
}

void WAnnotation::WireEvents() {
  PBOk().Action = [this] { PBOk_Action(); };
  PBCancel().Action = [this] { PBCancel_Action(); };
  PopUpAnnotationStyle().Change = [this] { PopUpAnnotationStyle_Change(); };
  CSliderH1().ValueChanged = [this](double value) { CSliderH1_ValueChanged(value); };
  RBLeft().Action = [this] { RBLeft_Action(); };
  RBCenter().Action = [this] { RBCenter_Action(); };
  RBJustify().Action = [this] { RBJustify_Action(); };
  RBRight().Action = [this] { RBRight_Action(); };
  TextAnnotation().TextChange = [this] { TextAnnotation_TextChange(); };
  TextAnnotation().GotFocus = [this] { TextAnnotation_GotFocus(); };
  CBBold().Action = [this] { CBBold_Action(); };
  CBItalic().Action = [this] { CBItalic_Action(); };
  CBUnderline().Action = [this] { CBUnderline_Action(); };
  RectTextColor().MouseDown = [this](int32_t x, int32_t y) { return RectTextColor_MouseDown(x, y); };
  CombiEditNumStdSize().CValueChanged = [this](double value) { CombiEditNumStdSize_CValueChanged(value); };
  CombiEditNumStdVerticalOffset().CValueChanged = [this](double value) {
    CombiEditNumStdVerticalOffset_CValueChanged(value);
  };
  RBRectangulaire().Action = [this] { RBRectangulaire_Action(); };
  RBCirculaire().Action = [this] { RBCirculaire_Action(); };
  Activate = [this] { Event_Activate(); };
  CancelClose = [this](bool appQuitting) { return Event_CancelClose(appQuitting); };
}

// Loads the showing once: later activations of the same showing (after the colour picker,
// for one) leave the controls as the user left them.
void WAnnotation::Event_Activate() {
  if (AlreadyAcTivated) return;
  AlreadyAcTivated = true;
  PlaceButtons();
  IsOk = false;
  CanChange = false;
  GBJustif().SetTop(14);
  GBJustif().SetLeft(20);
  GBJustif().SetCaption("Justfication");
  FillStylePopup();
  // Needs the pop-up's final place and height, which PlaceButtons and FillStylePopup have set by
  // now; LoadControls in turn puts the slider under this label.
  LabelCSliderH1().SetTop(PopUpAnnotationStyle().Top() + PopUpAnnotationStyle().Height() + 10);
  LabelCSliderH1().SetLeft(RightColumnLeft(LabelCSliderH1().Width()));
  TextAnnotation().SetTop(GBJustif().Top() + GBJustif().Height() + 10);
  TextAnnotation().SetHeight(200);
  TextAnnotation().SetLeft(60);
  TextAnnotation().SetWidth(Width() - 120);
  // Has to run before LoadControls and MiseAjour: for a new annotation this is where Messages is
  // made, and both read it.
  MakeMessageAndStyleAgree();
  LoadControls();
  PlaceBottomRow();
  // The handlers ignored the changes made while loading, so the first preview has to be asked for
  // here.
  MiseAjour();
  // Typing replaces the whole text. The focus may already be in the text area from the last
  // showing, and then no GotFocus comes to select it.
  TextAnnotation().SetFocus();
  TextAnnotation().SelectAll();
  CanChange = true;
}

void WAnnotation::PlaceButtons() {
  PlaceOkCancel(*this, PBOk(), PBCancel());
  PopUpAnnotationStyle().SetHeight(ZizurBasic::PBHeight);
}

int32_t WAnnotation::RightColumnLeft(int32_t width) const {
  // The 30 is the group's left edge of 20 plus a gap of 10. With the group 166 wide in a window of
  // 600, the column starts at 196 and is 404 wide, so a pop-up of 216 goes to 290.
  const int32_t column = GBJustif().Width() + 30;
  return Centred(column, Width() - column, width);
}

// Row 0 is a heading, row 1 the default style, row r from 2 on extra style r - 2.
void WAnnotation::FillStylePopup() {
  PopupMenu& popup = PopUpAnnotationStyle();
  popup.SetTop(14);
  popup.SetLeft(RightColumnLeft(popup.Width()));
  // The same window serves every showing, so the rows of the last one would otherwise pile up, and
  // styles may have been added since.
  popup.DeleteAllRows();
  popup.AddRow(Annotate::StrAnnotationChoice);
  popup.AddRow(Annotate::StrDefaultAnnotaion);
  const TAnnoted& doc = Deref(Annotate::Annoted);
  for (std::size_t i = 0; i < doc.ExtraIndicatorParameters.size(); ++i)
    popup.AddRow(Annotate::StrExtraStyle + " #" + Str(static_cast<int32_t>(i)));
  // Messages is not read for a new annotation: it is made later, in MakeMessageAndStyleAgree, and
  // may still be null or left from the last showing. Extra style 3 selects row 5; -1, the default
  // style, selects row 1.
  const int32_t style = Modification ? Deref(Messages).IndexIndicatorsParameters : -1;
  popup.SetListIndex(style < 0 ? 1 : Int32::Add(style, 2));
}

namespace {
// A new annotation starts from the style's own look, with a sample text for the preview. Index -1
// stands for the default style, which matches the row FillStylePopup selects for it.
std::shared_ptr<TMessage> NewMessage(const TIndicatorsParameters& style, const std::shared_ptr<TPt>& anchor) {
  const TFont& font = Deref(style.TextFont);
  auto m = std::make_shared<TMessage>();
  m->IndexIndicatorsParameters = -1;
  m->Texte = "Lorem ipsum dolor sit amet, ligula\nsuspendisse nulla pretium, rhoncus tempor";
  m->TextSize = style.TailleTexte;
  m->Justif = style.Justify;
  m->Pi = CopyOf(anchor);
  m->Pf = std::make_shared<TPt>();
  m->IndexIndicatorOverlay = 0;
  m->Bold = font.Bold;
  m->Italic = font.Italic;
  m->Underline = font.UnderLine;
  m->ColorCar = style.TextColorOn;
  m->SizeCar = font.Size;
  m->Form = style.form;
  m->VerticalOffSet = style.VerticalOffset;
  return m;
}
}  // namespace

// An existing annotation imposes its values on the style; a new one takes its values from the
// style. Either way the controls can then be loaded from both.
void WAnnotation::MakeMessageAndStyleAgree() {
  TIndicatorsParameters& style = Deref(StyleAnnotation);
  if (Modification) DocumentDrawing::ApplyOverrides(Deref(Messages), style);
  else Messages = NewMessage(style, MouseDownPosInCnvs);
}

void WAnnotation::LoadControls() {
  TIndicatorsParameters& style = Deref(StyleAnnotation);
  TMessage& m = Deref(Messages);
  // The numbers are the stored justification codes and must match those the four button handlers
  // pass to SetJustif.
  const std::pair<RadioButton*, int32_t> justifs[] = {{&RBLeft(), 0}, {&RBCenter(), 1}, {&RBRight(), 2}, {&RBJustify(), 3}};
  for (const auto& [button, justif] : justifs)
    if (style.Justify == justif) button->SetValue(true);
  TextAnnotation().SetText(m.Texte);

  CSliderH& slider = CSliderH1();
  slider.Resize(300, 0, Preview.Surfaces.CanvasWidth, " pixels", 10, 1, kOutlineGrey);
  slider.SetValue(style.TailleTexte);
  slider.SetTop(LabelCSliderH1().Top() + LabelCSliderH1().Height() + 10);
  slider.SetLeft(RightColumnLeft(slider.Width()));

  CBBold().SetValue(m.Bold);
  CBItalic().SetValue(m.Italic);
  CBUnderline().SetValue(m.Underline);
  m.ColorCar = style.TextColorOn;
  RectTextColor().SetFillColor(style.TextColorOn);
  style.Texte = m.Texte;
  style.TailleTexte = m.TextSize;

  // The offset field counts upwards, the stored offset downwards.
  SetUpNumberField(CombiEditNumStdSize(), Annotate::StrSize, Deref(style.TextFont).Size, 5, 200);
  SetUpNumberField(CombiEditNumStdVerticalOffset(), "Offset vertical", Int32::Neg(m.VerticalOffSet), -50, 50);

  // Form 0 is the rectangular one and 1 the circular one; another value leaves both buttons as
  // they are.
  if (style.form == 0) RBRectangulaire().SetValue(true);
  else if (style.form == 1) RBCirculaire().SetValue(true);
}

// One row under the text: offset field, size field, style group, colour swatch with its label,
// form group; the buttons below it.
void WAnnotation::PlaceBottomRow() {
  GroupBox& style = GBStyle();
  CombiEditNumStd& size = CombiEditNumStdSize();
  CombiEditNumStd& offset = CombiEditNumStdVerticalOffset();
  Rectangle& swatch = RectTextColor();
  // The row is built outwards from the style group in the middle. With the designed sizes in a
  // window of 600, the group stands at left 250, the size field at 140 and the offset field at 30;
  // to the right come the swatch at 360 and the form group at 430.
  style.SetTop(TextAnnotation().Top() + TextAnnotation().Height() + 10);
  style.SetLeft(Centred(0, Width(), style.Width()));
  GBForm().SetTop(Centred(style.Top(), style.Height(), GBForm().Height()));
  size.SetTop(Centred(style.Top(), style.Height(), size.Height()));
  offset.SetTop(size.Top());
  swatch.SetTop(Centred(style.Top(), style.Height(), swatch.Height()));
  size.SetLeft(style.Left() - size.Width() - 10);
  offset.SetLeft(size.Left() - offset.Width() - 10);
  swatch.SetLeft(style.Left() + style.Width() + 10);
  GBForm().SetLeft(swatch.Left() + swatch.Width() + 10);
  LabelColor().SetTop(swatch.Top() - LabelColor().Height() - 5);
  LabelColor().SetLeft(Centred(swatch.Left(), swatch.Width(), LabelColor().Width()));
  PBOk().SetTop(style.Top() + style.Height() + 10);
  PBCancel().SetTop(PBOk().Top());
  // The sum needs the button's height, given by PlaceButtons at the start of the showing, and its
  // new top from just above.
  SetHeight(PBOk().Top() + PBOk().Height() + 20);
}

void WAnnotation::MiseAjour() {
  TMessage& m = Deref(Messages);
  TIndicatorsParameters& style = Deref(StyleAnnotation);
  // Each preview gets a new overlay, so nothing set up for the last one carries over.
  IndicatorsOverLay = std::make_shared<TIndicatorsOverLay>();
  m.Exist = true;
  style.Texte = m.Texte;
  // The handlers change the message alone; this brings the style up to date, and it must happen
  // before the overlay is set up from that style.
  DocumentDrawing::ApplyOverrides(m, style);
  DocumentDrawing::SetUpOverlay(*IndicatorsOverLay, StyleAnnotation, m);

  const OverlaySurfaces& surfaces = Preview.Surfaces;
  if (Preview.ClearCanvas) Preview.ClearCanvas();
  // Both surfaces get the picture again to cover the last preview, and before Go, or it would
  // cover the new one.
  Deref(surfaces.BackG).DrawPicture(Preview.Background, 0, 0);
  Deref(surfaces.CnvG).DrawPicture(Preview.Background, 0, 0);
  IndicatorsOverLay->Go(surfaces.BackG, surfaces.CnvG);
}

template <class Write>
void WAnnotation::Edit(Write write) {
  // A control being loaded would otherwise write into Messages while the controls after it still
  // show the last annotation.
  if (!CanChange) return;
  write(Deref(Messages));
  MiseAjour();
}

void WAnnotation::PopUpAnnotationStyle_Change() {
  if (!CanChange) return;
  TMessage& m = Deref(Messages);
  TIndicatorsParameters& style = Deref(StyleAnnotation);
  const int32_t before = m.IndexIndicatorsParameters;
  const int32_t row = PopUpAnnotationStyle().ListIndex();
  // Row 0 is the heading and keeps the current style; row 1 gives -1 and row 4 gives extra style
  // 2.
  if (row > 0) m.IndexIndicatorsParameters = row == 1 ? -1 : row - 2;
  // Choosing the style already in force skips the reload, so a colour or form the user has changed
  // is kept.
  if (m.IndexIndicatorsParameters != before) {
    const TAnnoted& doc = Deref(Annotate::Annoted);
    style.Set(m.IndexIndicatorsParameters < 0 ? doc.DefauftIndicatorParameters
                                              : At(doc.ExtraIndicatorParameters, m.IndexIndicatorsParameters));
    // The annotation keeps its character style and size, and takes the style's colour and form.
    TFont& font = Deref(style.TextFont);
    font.Bold = m.Bold;
    font.Italic = m.Italic;
    font.UnderLine = m.Underline;
    font.Size = m.SizeCar;
    // Copied into the message because MiseAjour applies the message to the style. The message's
    // justification and vertical offset are not touched here, so they outlast a change of style.
    m.ColorCar = style.TextColorOn;
    m.Form = style.form;
  }
  CBBold().SetValue(m.Bold);
  CBItalic().SetValue(m.Italic);
  CBUnderline().SetValue(m.Underline);
  RectTextColor().SetFillColor(m.ColorCar);
  // The text and its width belong to the annotation, so they are put back over whatever the chosen
  // style brought.
  style.Texte = m.Texte;
  style.TailleTexte = m.TextSize;
  if (m.Form == 0) RBRectangulaire().SetValue(true);
  else if (m.Form == 1) RBCirculaire().SetValue(true);
  MiseAjour();
}

void WAnnotation::CSliderH1_ValueChanged(double value) {
  Edit([&](TMessage& m) { m.TextSize = ToPixel(value); });
}

void WAnnotation::SetJustif(int32_t justif) {
  Edit([&](TMessage& m) { m.Justif = justif; });
}

// The codes follow the stored order left, centre, right, justified, not the order in which the
// buttons are created.
void WAnnotation::RBLeft_Action() { SetJustif(0); }
void WAnnotation::RBCenter_Action() { SetJustif(1); }
void WAnnotation::RBRight_Action() { SetJustif(2); }
void WAnnotation::RBJustify_Action() { SetJustif(3); }

// What is typed beyond what the document file holds is cut out with a beep, so the saved
// text is the one shown.
void WAnnotation::TextAnnotation_TextChange() {
  if (!CanChange) return;
  TextArea& area = TextAnnotation();
  const std::string text = area.Text();
  // The size is in bytes, not characters: a letter that takes two bytes counts twice. Exactly 255
  // bytes still pass.
  if (text.size() > kMaxTextBytes) {
    int32_t caret = area.SelStart();
    const std::string kept = WithinBytes(text, caret, kMaxTextBytes);
    Beep();
    area.SetText(kept);  // reported again, now within the limit
    area.SetSelStart(caret);
    // The overlong text must not reach Messages; the change reported for the shortened one stores
    // that instead.
    return;
  }
  Edit([&](TMessage& m) { m.Texte = text; });
}

void WAnnotation::TextAnnotation_GotFocus() { TextAnnotation().SelectAll(); }

void WAnnotation::CBBold_Action() {
  Edit([&](TMessage& m) { m.Bold = CBBold().Value(); });
}

void WAnnotation::CBItalic_Action() {
  Edit([&](TMessage& m) { m.Italic = CBItalic().Value(); });
}

void WAnnotation::CBUnderline_Action() {
  Edit([&](TMessage& m) { m.Underline = CBUnderline().Value(); });
}

// The swatch never claims the press: there is no drag to follow.
bool WAnnotation::RectTextColor_MouseDown(int32_t, int32_t) {
  if (!CanChange) return false;
  // The picker writes straight into the message's colour, so Edit is not needed; when the user
  // cancels, nothing has changed and nothing is redrawn.
  if (PickColour(RectTextColor(), Deref(Messages).ColorCar)) MiseAjour();
  return false;
}

void WAnnotation::CombiEditNumStdSize_CValueChanged(double value) {
  Edit([&](TMessage& m) { m.SizeCar = ToPixel(value); });
}

void WAnnotation::CombiEditNumStdVerticalOffset_CValueChanged(double value) {
  // The reverse of the sign change in LoadControls: 12 in the field is stored as -12.
  Edit([&](TMessage& m) { m.VerticalOffSet = Int32::Neg(ToPixel(value)); });
}

void WAnnotation::RBRectangulaire_Action() {
  // Each form button reads its own state and takes being off as the other form, so both handlers
  // arrive at the same code whichever of them runs.
  Edit([&](TMessage& m) { m.Form = RBRectangulaire().Value() ? 0 : 1; });
}

void WAnnotation::RBCirculaire_Action() {
  Edit([&](TMessage& m) { m.Form = RBCirculaire().Value() ? 1 : 0; });
}

// A number typed outside its field's limits is named before the editor closes, and keeps it
// open: the annotation would otherwise silently keep the field's previous value.
void WAnnotation::PBOk_Action() {
  // The offset is not checked when the size already fails, so the user hears of one field at a
  // time.
  if (!CombiEditNumStdSize().CheckRange() || !CombiEditNumStdVerticalOffset().CheckRange()) return;
  // Comes before Hide, so that IsOk is already settled when the window goes and the caller reads
  // it.
  EndShowing(true);
  Hide();
}

void WAnnotation::PBCancel_Action() {
  EndShowing(false);
  Hide();
}

// The close box cancels, as the Cancel button does.
bool WAnnotation::Event_CancelClose(bool) {
  // The argument is ignored: a close because the application quits also gives the canvas back.
  EndShowing(false);
  return false;
}

// The preview was drawn over the document's annotations: a cancelled edit redraws the canvas
// from the document. After OK the caller stores the annotation and redraws.
void WAnnotation::EndShowing(bool ok) {
  IsOk = ok;
  // Lets Event_Activate load again; if it stayed true, the next showing would come up with this
  // annotation's controls.
  AlreadyAcTivated = false;
  if (!ok && Preview.GiveBack) Preview.GiveBack();
}
