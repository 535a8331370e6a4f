#pragma once
// The font editor: a modal dialog in which the user sets one font's family, size (5 to 200),
// bold, italic, underline and colour, with three lines of sample text drawn in it. Every
// change is written into MyFont at once. The caller sets MyFont (never made here),
// ExtraFontIndex and the title, shows the window modally and, when IsOk, takes MyFont. One
// instance, hidden between uses; every activation loads the controls from MyFont again.
//
// A family this computer lacks (a document made elsewhere) stays the font's family: the
// pop-up shows it as a row of its own, marked as not installed, and selects it.

#include <cstdint>
#include <memory>
#include <string>

#include "CheckBox.h"
#include "CombiEditNumStd.h"
#include "GroupBox.h"
#include "Label.h"
#include "LangageListener.h"
#include "PopupMenu.h"
#include "PushButton.h"
#include "Rectangle.h"
#include "TextArea.h"
#include "Window.h"

class TFont;

class WFontDlg : public Window {
public:
  // The single editor, made hidden on first use and never destroyed.
  static WFontDlg& Instance();

  bool IsOk = false;
  // False while the activation loads the controls: their change events are then ignored.
  bool CanChange = false;
  std::shared_ptr<TFont> MyFont;
  // The installed family's row that last matched MyFont's name.
  int32_t FontIDSelected = 0;
  // The number LabelExtrafontIndex shows.
  int32_t ExtraFontIndex = 0;

  PushButton& PBOk() const { return ControlNamed<PushButton>("PBOk"); }
  PushButton& PBCancel() const { return ControlNamed<PushButton>("PBCancel"); }
  PopupMenu& PPFonte() const { return ControlNamed<PopupMenu>("PPFonte"); }
  TextArea& EFExample() const { return ControlNamed<TextArea>("EFExample"); }
  GroupBox& GBStyle() const { return ControlNamed<GroupBox>("GBStyle"); }
  CheckBox& CBBold() const { return ControlNamed<CheckBox>("CBBold"); }
  CheckBox& CBItalic() const { return ControlNamed<CheckBox>("CBItalic"); }
  CheckBox& CBUnderline() const { return ControlNamed<CheckBox>("CBUnderline"); }
  Rectangle& RectTextColor() const { return ControlNamed<Rectangle>("RectTextColor"); }
  CombiEditNumStd& CombiEditNumStdSize() const { return ControlNamed<CombiEditNumStd>("CombiEditNumStdSize"); }
  Label& LabelIndex() const { return ControlNamed<Label>("LabelIndex"); }
  Label& LabelExtrafontIndex() const { return ControlNamed<Label>("LabelExtrafontIndex"); }
  Label& LabelColor() const { return ControlNamed<Label>("LabelColor"); }

  // The controls into MyFont, then MyFont into the sample.
  void MiseAjour();

private:
  WFontDlg();
  void ApplyLangage();
  void Layout();
  void CreateControls();
  void WireEvents();

  void Event_Activate();
  void FillFontPopup();
  void PBOk_Action();
  void PBCancel_Action();
  void Changed();
  void CombiEditNumStdSize_CValueChanged(double value);
  bool RectTextColor_MouseDown(int32_t x, int32_t y);

  // The pop-up row of a family this computer lacks, -1 when MyFont's family is installed.
  int32_t missingRow_ = -1;
  std::string missingName_;

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
