/*
 * Builds the font editor's window and carries values both ways between its controls and MyFont.
 * Activation copies the font into the controls; after that, an edit leads to MiseAjour, which
 * reads the controls back into the font and redraws the sample from it. CanChange keeps the two
 * directions apart, so that loading one control cannot write the others' stale values over the
 * font. MyFont has to be set before the window is activated, because loading dereferences it.
 */
#include "WFontDlg.h"

#include "Annotate.h"
#include "AnnotationTexts.h"
#include "EditorLayout.h"
#include "NumberText.h"
#include "RuntimeException.h"
#include "SingleWindow.h"
#include "StringFunctions.h"
#include "SystemFont.h"
#include "TFont.h"
#include "ZizurBasic.h"

WFontDlg& WFontDlg::Instance() { return SingleWindow([] { return new WFontDlg(); }); }

WFontDlg::WFontDlg() {
  // The order matters: WireEvents and ApplyLangage look controls up by name, so CreateControls has
  // to run before both.
  Layout();
  CreateControls();
  WireEvents();
  ApplyLangage();
}

void WFontDlg::ApplyLangage() {
  const AnnotationTexts* texts = AnnotationTextsFor(ZizurBasic::Langage);
  // A language without texts leaves the captions as they are, at first those given in
  // CreateControls.
  if (!texts) return;
  GBStyle().SetCaption(texts->WFontDlg_GBStyle);
  CBBold().SetCaption(texts->WFontDlg_CBBold);
  CBItalic().SetCaption(texts->WFontDlg_CBItalic);
  CBUnderline().SetCaption(texts->WFontDlg_CBUnderline);
  LabelIndex().SetText(texts->WFontDlg_LabelIndex);
  LabelColor().SetText(texts->WFontDlg_LabelColor);
}

void WFontDlg::Layout() {
  SetTitle("Dialogue");
  SetFrame(WindowFrameKind::MovableModal);
  SetWidth(600);
  SetHeight(400);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetCloseBox(true);
  SetMinimizeBox(true);
  SetMaximizeBox(false);
  SetHasBackColor(false);
}

void WFontDlg::CreateControls() {
  AddOkCancel(*this, 20, 360);
  Placed(AddControl<PopupMenu>("PPFonte"), 190, 14, 221, 32);
  TextArea& sample = Placed(AddControl<TextArea>("EFExample"), 20, 48, 560, 152);
  sample.SetReadOnly(true);
  sample.SetAlignment(2);
  sample.SetScrollbarVertical(false);
  sample.SetScrollbarHorizontal(false);
  sample.SetTextSize(11);
  AddStyleGroup(*this, 250, 209);
  WhiteSwatch(Placed(AddControl<Rectangle>("RectTextColor"), 362, 256, 60, 40));
  Placed(AddControl<CombiEditNumStd>("CombiEditNumStdSize"), 138, 250, 100, 50);
  CentredLabel(Placed(AddControl<Label>("LabelIndex"), 207, 328, 185, 20), "Index de la nouvelle police");
  CentredLabel(Placed(AddControl<Label>("LabelExtrafontIndex"), 257, 360, 85, 20), "0");
  CentredLabel(Placed(AddControl<Label>("LabelColor"), 362, 228, 60, 20), "Couleur");
}

void WFontDlg::WireEvents() {
  PBOk().Action = [this] { PBOk_Action(); };
  PBCancel().Action = [this] { PBCancel_Action(); };
  PPFonte().Change = [this] { Changed(); };
  for (CheckBox* box : {&CBBold(), &CBItalic(), &CBUnderline()}) box->Action = [this] { Changed(); };
  RectTextColor().MouseDown = [this](int32_t x, int32_t y) { return RectTextColor_MouseDown(x, y); };
  CombiEditNumStdSize().CValueChanged = [this](double value) { CombiEditNumStdSize_CValueChanged(value); };
  Activate = [this] { Event_Activate(); };
  // The close box cancels, as the Cancel button does.
  CancelClose = [this](bool) {
    IsOk = false;
    return false;
  };
}

// Runs at every activation, also when the dialog comes back to the front: every control is
// loaded from MyFont again, which already holds every change.
void WFontDlg::Event_Activate() {
  const TFont& font = Deref(MyFont);
  PlaceOkCancel(*this, PBOk(), PBCancel());
  IsOk = false;
  CanChange = false;
  FillFontPopup();

  CombiEditNumStd& size = CombiEditNumStdSize();
  SetUpNumberField(size, Annotate::StrSize, font.Size, 5, 200);
  size.SetTop(Centred(GBStyle().Top(), GBStyle().Height(), size.Height()));
  // The field ends 10 pixels left of the style group: with the group at 250 and a field 100 wide,
  // its left is 250 - 10 - 100 = 140.
  size.SetLeft(GBStyle().Left() - 10 - size.Width());

  CBBold().SetValue(font.Bold);
  CBItalic().SetValue(font.Italic);
  CBUnderline().SetValue(font.UnderLine);
  RectTextColor().SetFillColor(font.Colour);
  LabelExtrafontIndex().SetText(Str(ExtraFontIndex));
  // Called directly because Changed would ignore it while CanChange is false. It reads every
  // control, so it must come after all of them are loaded.
  MiseAjour();
  CanChange = true;
}

// The installed families, in the platform's order; a family that is not among them gets a
// row of its own after them.
void WFontDlg::FillFontPopup() {
  const std::string& name = Deref(MyFont).Name;
  PopupMenu& popup = PPFonte();
  popup.SetHeight(ZizurBasic::ProgBarHeight);
  popup.DeleteAllRows();
  bool found = false;
  const int32_t n = FontCount();
  for (int32_t i = 0; i < n; ++i) {
    // The list was emptied and gets one row per font, so row i is font i. MiseAjour relies on this
    // to turn the selected row back into a family.
    popup.AddRow(Font(i));
    if (TextEquals(Font(i), name)) {
      FontIDSelected = i;
      found = true;
    }
  }
  missingRow_ = -1;
  if (found) {
    popup.SetListIndex(FontIDSelected);
    return;
  }
  // The bare name is kept apart because the row's text also carries the "not installed" note,
  // which must not end up in the font.
  missingName_ = name;
  popup.AddRow(name + " (" + Annotate::StrFontNotInstalled + ")");
  // With 40 installed families, rows 0 to 39 are theirs and this one is row 40, outside the range
  // that MiseAjour looks up with Font(row).
  missingRow_ = popup.ListCount() - 1;
  popup.SetListIndex(missingRow_);
}

// Rereads all the controls whichever one changed, so one handler can serve the pop-up and the
// three check boxes.
void WFontDlg::MiseAjour() {
  TFont& font = Deref(MyFont);
  font.Bold = CBBold().Value();
  font.Italic = CBItalic().Value();
  font.UnderLine = CBUnderline().Value();
  font.Colour = RectTextColor().FillColor();
  const int32_t row = PPFonte().ListIndex();
  if (row == missingRow_) font.Name = missingName_;
  else if (row >= 0 && row < FontCount()) font.Name = Font(row);
  font.Size = ToPixel(CombiEditNumStdSize().GetValue());

  TextArea& sample = EFExample();
  sample.SetText("Lorem ipsum dolor sit amet, ligula\nsuspendisse nulla pretium, rhoncus tempor\n"
                 "placerat fermentum, enim integer...");
  sample.SetTextColor(font.Colour);
  sample.SetTextFont(font.Name);
  sample.SetTextSize(font.Size);
  sample.SetBold(font.Bold);
  sample.SetItalic(font.Italic);
  sample.SetUnderline(font.UnderLine);
}

void WFontDlg::Changed() {
  if (CanChange) MiseAjour();
}

void WFontDlg::CombiEditNumStdSize_CValueChanged(double value) {
  if (!CanChange) return;
  Deref(MyFont).Size = ToPixel(value);
  MiseAjour();
}

// The swatch never claims the press: there is no drag to follow.
bool WFontDlg::RectTextColor_MouseDown(int32_t, int32_t) {
  // The swatch is what counts: MiseAjour sets the font's colour from the swatch's fill.
  if (PickColour(RectTextColor(), Deref(MyFont).Colour) && CanChange) MiseAjour();
  return false;
}

// A size typed outside its limits is named before the dialog closes, and keeps it open: the
// font would otherwise silently keep the field's previous size.
void WFontDlg::PBOk_Action() {
  if (!CombiEditNumStdSize().CheckRange()) return;
  // Set before hiding, so that the answer is ready when the caller carries on.
  IsOk = true;
  Hide();
}

// MyFont is not put back and still holds the edits; IsOk alone tells the caller that they were
// refused.
void WFontDlg::PBCancel_Action() {
  IsOk = false;
  Hide();
}
