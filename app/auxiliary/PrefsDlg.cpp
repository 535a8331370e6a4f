/*
 * Edits a calibration length, its unit, the paper orientation and the interface language, keeping
 * the first three in public fields. Longueur stays in millimetres: ShowLengthField converts it for
 * display and ReadLength converts it back, with Unit telling both which way. Init runs on opening
 * and on activation, and corrects the fields before it fills the controls from them. A language
 * choice goes through ZizurBasic::SetLangage and comes back to the dialog through its listener as
 * ApplyLangage. OK takes in the typed length before hiding; Cancel leaves Ok false.
 */
#include "PrefsDlg.h"

#include <initializer_list>
#include <string>

#include "AutoLangModule.h"
#include "Int32Math.h"
#include "InterfacePictures.h"
#include "Placed.h"
#include "SingleWindow.h"
#include "UpdateTexts.h"
#include "ZizurBasic.h"

namespace {
// Converts both ways: the limits and the value are divided by it for display, and an entry in
// inches is multiplied by it.
constexpr double kMillimetresPerInch = 25.4;
// The calibration length the field accepts, in millimetres.
constexpr double kShortestLength = 50.0;
constexpr double kLongestLength = 200.0;

Window& Designed(Window& w) {
  w.SetFrame(WindowFrameKind::MovableModal);
  w.SetCloseBox(false);
  w.SetMinimizeBox(false);
  w.SetMaximizeBox(false);
  w.SetResizable(false);
  w.SetWidth(539);
  w.SetHeight(282);
  w.SetTitle("Préférences");
  return w;
}

// Text controls use the system font at 11 pixels unless said otherwise.
template <class T>
T& Small(T& control) {
  control.SetTextFont("System");
  control.SetTextSize(11);
  return control;
}

// Sets the caption and then the shared font, and returns the control in its own type so that calls
// can be nested around Placed.
template <class T>
T& Captioned(T& control, const std::string& caption) {
  control.SetCaption(caption);
  return Small(control);
}

GroupBox& NewScalingGroup(Window& w) {
  return Captioned(Placed(w.AddControl<GroupBox>("GBScaling"), 14, 149, 512, 81), "Étalonnage de l'écran");
}

// The group is passed as the parent control, so it has to exist before either unit button is made.
RadioButton& NewUnitButton(Window& w, const std::string& name, RectControl& group, int32_t left, int32_t width,
                           const std::string& caption) {
  return Captioned(Placed(w.AddControl<RadioButton>(name, &group), left, 204, width, 20), caption);
}

// The ends at 20 and 520 make the 500 pixels whose real length the user measures. Longueur refers
// to exactly this distance, so moving one end alone would falsify the calibration.
Line& NewStroke(Window& w, RectControl& group) {
  Line& line = w.AddControl<Line>("Line1", &group);
  line.SetX1(20);
  line.SetY1(200);
  line.SetX2(520);
  line.SetY2(200);
  line.SetBorderColor(Color::FromHex(0xFF0000));
  line.SetBorderWidth(1);
  return line;
}

PushButton& NewButton(Window& w, const std::string& name, int32_t left, const std::string& caption) {
  return Captioned(Placed(w.AddControl<PushButton>(name), left, 242, 80, 20), caption);
}

Label& NewLabel(Window& w, const std::string& name, int32_t left, int32_t width, const std::string& text) {
  Label& label = Small(Placed(w.AddControl<Label>(name), left, 44, width, 20));
  label.SetText(text);
  label.SetTextAlign(1);
  label.SetTextColor(Color::FromHex(0x000000));
  return label;
}

CheckBox& NewOrientationBox(Window& w, const std::string& name, int32_t top, const std::string& caption) {
  return Captioned(Placed(w.AddControl<CheckBox>(name), 51, top, 100, 20), caption);
}

ImageWell& NewIcon(Window& w) {
  ImageWell& well = Placed(w.AddControl<ImageWell>("ImageWell1"), 376, 14, 128, 128);
  well.SetImage(Icon128());
  return well;
}

CheckBox& NewUpdateBox(Window& w) {
  CheckBox& box = Placed(w.AddControl<CheckBox>("CBUpdAtStart"), 45, 14, 306, 20);
  // A placeholder: ApplyLangage replaces it when the language in force has update texts.
  box.SetCaption("Sans_titre");
  return box;
}

// Centred in the band left of the icon.
void CentreLeftOf(RectControl& control, const RectControl& icon) {
  // Half of the space the control leaves free to the left of the icon. With the icon at 376 and a
  // popup 120 wide, (376 - 120) / 2 puts it at 128.
  control.SetLeft(ToPixel((icon.Left() - control.Width()) / 2.0));
}
}  // namespace

PrefsDlg& PrefsDlg::Instance() { return SingleWindow([] { return new PrefsDlg(); }); }

// Initialisation follows the declaration order in the class. GBScaling comes first because the
// window must be set up before its first control, and because the unit buttons and the stroke take
// the group as their parent.
PrefsDlg::PrefsDlg()
    : GBScaling(NewScalingGroup(Designed(*this))),
      RBInch(NewUnitButton(*this, "RBInch", GBScaling, 158, 100, "Pouces")),
      RBmm(NewUnitButton(*this, "RBmm", GBScaling, 304, 60, "mm")),
      Line1(NewStroke(*this, GBScaling)),
      PBOk(NewButton(*this, "PBOk", 132, "Ok")),
      PBCancel(NewButton(*this, "PBCancel", 308, "Cancel")),
      PPLangage(Small(Placed(AddControl<PopupMenu>("PPLangage"), 245, 68, 80, 20))),
      STLangage(NewLabel(*this, "STLangage", 214, 143, "Choix du langage")),
      STOrientation(NewLabel(*this, "STOrientation", 35, 132, "Orientation du papier")),
      CBPortrait(NewOrientationBox(*this, "CBPortrait", 68, "Portrait")),
      CBLandscape(NewOrientationBox(*this, "CBLandscape", 93, "Paysage")),
      ImageWell1(NewIcon(*this)),
      NEditA(Placed(AddControl<CombiEditNumStd>("NEditA"), 105, 88, 252, 55)),
      CBUpdAtStart(NewUpdateBox(*this)) {
  // Done before WireEvents, while the button has no action attached, so this starting state cannot
  // reach SelectUnit.
  RBInch.SetValue(true);
  PBOk.SetDefault(true);
  PBCancel.SetCancel(true);
  WireEvents();
  ApplyLangage();
}

void PrefsDlg::WireEvents() {
  Open = [this] { Init(); };
  Activate = [this] { Init(); };
  RBInch.Action = [this] { RBInch_Action(); };
  RBmm.Action = [this] { RBmm_Action(); };
  PBOk.Action = [this] { PBOk_Action(); };
  PBCancel.Action = [this] { PBCancel_Action(); };
  PPLangage.Change = [this] { PPLangage_Change(); };
  CBPortrait.Action = [this] { CBPortrait_Action(); };
  CBLandscape.Action = [this] { CBLandscape_Action(); };
}

void PrefsDlg::ApplyLangage() {
  PBOk.SetCaption(ZizurBasic::StrOk);
  PBCancel.SetCaption(ZizurBasic::StrCancel);
  // A language without update texts gives null, and the check box keeps its earlier caption.
  if (const UpdateTexts* texts = UpdateTextsFor(ZizurBasic::Langage)) CBUpdAtStart.SetCaption(texts->PrefsDlg_CBUpdAtStart);
  ShowTexts();
  // The field keeps its value and place until the next Init centres it again.
  ShowLengthLegend();
  // The legend has just changed, so the field is resized again. Init and SelectUnit do the same
  // after ShowLengthField.
  NEditA.Resize(3, 50);
}

void PrefsDlg::ShowTexts() {
  SetTitle(ZizurBasic::PrefsDlgTitle);
  GBScaling.SetCaption(ZizurBasic::GBScalingCaption);
  RBmm.SetCaption(ZizurBasic::MMUnits);
  RBInch.SetCaption(ZizurBasic::InchesUnits);
  STOrientation.SetText(ZizurBasic::STOrientationText);
  CBPortrait.SetCaption(ZizurBasic::CBOrientationPortrait);
  CBLandscape.SetCaption(ZizurBasic::CBOrientationLandscape);
  STLangage.SetText(ZizurBasic::STLangageText);
  // The rows are language names in the current language, so they are rebuilt together with the
  // captions.
  SetPrefsLangage();
}

// The order of the rows is a contract with PPLangage_Change: row 0 is the automatic choice and row
// n stands for language index n - 1. Reordering or inserting a row means changing both methods.
void PrefsDlg::SetPrefsLangage() {
  PPLangage.DeleteAllRows();
  for (const std::string* row : {&ZizurBasic::AutomaticLangage, &ZizurBasic::EnglishLangage,
                                 &ZizurBasic::FrenchLangage, &ZizurBasic::GermanLangage})
    PPLangage.AddRow(*row);
  // Language index 1 selects row 2, French. Under the automatic choice row 0 is selected, whatever
  // language that has led to.
  const int32_t chosen = AutoLangModule::Automatic ? 0 : ZizurBasic::Langage + 1;
  // An index outside the four rows, such as 5 giving row 6, clears the selection instead of
  // pointing past the end.
  PPLangage.SetListIndex(chosen >= 0 && chosen < PPLangage.ListCount() ? chosen : -1);
}

void PrefsDlg::Init() {
  InitWasStarted = true;
  // Has to come before the controls are filled: the code below relies on Unit being 0 or 1 and on
  // Longueur lying within the limits.
  MakeSettingsSound();
  NEditA.DispoLeg = 1;
  NEditA.DispoArrow = 0;
  ShowLengthField();
  NEditA.Resize(3, 50);
  NEditA.SetStep(0.5);
  NEditA.SetTop(165);
  // Centred only after the resize above, since the left edge depends on the final width.
  NEditA.SetLeft(ToPixel((Width() - NEditA.Width()) / 2.0));
  CBPortrait.SetValue(Orientation == 1);
  CBLandscape.SetValue(Orientation != 1);
  ShowTexts();
  // Unit is 0 or 1 by now, so exactly one of the two buttons is given true.
  RBmm.SetValue(Unit == 0);
  RBInch.SetValue(Unit == 1);
  PPLangage.SetHeight(ZizurBasic::PBHeight);
  // This build never shows the paper orientation.
  for (RectControl* control : std::initializer_list<RectControl*>{&STOrientation, &CBPortrait, &CBLandscape})
    control->SetVisible(false);
  PPLangage.SetWidth(120);
  // The widths must be final here, which is why the popup's is set just above.
  CentreLeftOf(STLangage, ImageWell1);
  CentreLeftOf(PPLangage, ImageWell1);
  CentreLeftOf(CBUpdAtStart, ImageWell1);
  CBUpdAtStart.SetTop(14);
  CBUpdAtStart.SetVisible(true);
}

// Covers the fields' initial zeros as well: an Orientation of 0 becomes 1 and a Longueur of 0
// becomes 50. Values already in range are left as they are.
void PrefsDlg::MakeSettingsSound() {
  if (Unit != 0 && Unit != 1) Unit = 0;
  if (Orientation != 1 && Orientation != 2) Orientation = 1;
  // The negated test also catches NaN, for which each ordered comparison is false; written as a
  // plain less-than, it would let NaN through.
  if (!(Longueur >= kShortestLength)) Longueur = kShortestLength;
  if (Longueur > kLongestLength) Longueur = kLongestLength;
}

// In inches the limits of 50 and 200 mm become about 1.97 and 7.87, and a length of 127 mm is
// shown as 5.00. Limits and format are set before the value, so the value arrives under the rules
// of its own unit.
void PrefsDlg::ShowLengthField() {
  const bool inches = Unit != 0;
  const double scale = inches ? kMillimetresPerInch : 1.0;
  ShowLengthLegend();
  NEditA.SetMinValue(kShortestLength / scale);
  NEditA.SetMaxValue(kLongestLength / scale);
  NEditA.EditNumC().AFormat = inches ? "###.00" : "###.0";
  NEditA.SetValue(Longueur / scale);
}

void PrefsDlg::ShowLengthLegend() {
  NEditA.SetText(ZizurBasic::STAskLenghtText + (Unit != 0 ? ZizurBasic::InInchesUnits : ZizurBasic::InMMUnits));
}

// Goes by Unit and not by the radio buttons, because during a switch the buttons already show the
// new unit while the field still holds the old one. An entry of 5 in inches is stored as 127 mm.
void PrefsDlg::ReadLength() {
  if (Unit == 0) Longueur = NEditA.GetValue();
  else if (Unit == 1) Longueur = NEditA.GetValue() * kMillimetresPerInch;
}

void PrefsDlg::RBInch_Action() {
  // Before the first Init the field has not been given the length, so reading it would overwrite
  // Longueur with a value nobody entered.
  if (!InitWasStarted) return;
  RBmm.SetValue(!RBInch.Value());
  SelectUnit();
}

void PrefsDlg::RBmm_Action() {
  RBInch.SetValue(!RBmm.Value());
  SelectUnit();
}

// The field still shows the old unit: its value is taken in that unit, then shown in the new.
void PrefsDlg::SelectUnit() {
  // The order matters. Going from 127 mm to inches, the field is read as 127 mm, Unit becomes 1
  // and 5.00 is shown. If Unit changed first, the same 127 would be taken as inches and stored as
  // 3225.8 mm.
  ReadLength();
  Unit = RBmm.Value() ? 0 : 1;
  ShowLengthField();
  NEditA.Resize(3, 50);
}

// The two boxes act as one choice: unticking one ticks the other, so Orientation is 1 or 2 after
// each click.
void PrefsDlg::CBPortrait_Action() {
  Orientation = CBPortrait.Value() ? 1 : 2;
  CBLandscape.SetValue(!CBPortrait.Value());
}

void PrefsDlg::CBLandscape_Action() {
  Orientation = CBLandscape.Value() ? 2 : 1;
  CBPortrait.SetValue(!CBLandscape.Value());
}

void PrefsDlg::PPLangage_Change() {
  const int32_t row = PPLangage.ListIndex();
  if (row == 0) {
    ZizurBasic::Langage = AutoLangModule::GetAutomaticLangage();
  } else if (row >= 1 && row <= 3) {
    AutoLangModule::Automatic = false;
    // The reverse of the mapping in SetPrefsLangage: row 3, German, gives index 2.
    ZizurBasic::Langage = row - 1;
  } else {
    // No row selected, or an unknown one: the language in force is kept and not applied again.
    return;
  }
  FixeLangage();
}

// The whole interface takes the language; the dialog's own texts and popup come with it (its
// listener), and refilling the popup is not a choice of the user.
void PrefsDlg::FixeLangage() { ZizurBasic::SetLangage(); }

void PrefsDlg::PBOk_Action() {
  Ok = true;
  // A typed length is still only in the field at this point. Without this read, OK would hand back
  // the previous one.
  ReadLength();
  Hide();
}

// Restores nothing: the fields keep what was changed while the dialog was open, and Ok being false
// tells the caller not to take them.
void PrefsDlg::PBCancel_Action() {
  Ok = false;
  Hide();
}
