#pragma once
// The preferences dialog, shown modally by the application's preferences command. Its language
// popup (Automatic, that is the system's language, English, French, German) switches the whole
// interface at once, while the dialog is open, once for each row the user picks; its check box
// says whether the update check runs at start. It also holds a screen-calibration group (the
// length of a red stroke of 500 pixels, in millimetres or inches) and two paper-orientation
// boxes, which this build keeps hidden. The command seeds Longueur, Unit, Orientation and the
// check box, and reads them back when Ok; the dialog reads and writes no file.

#include <cstdint>

#include "CheckBox.h"
#include "CombiEditNumStd.h"
#include "GroupBox.h"
#include "ImageWell.h"
#include "Label.h"
#include "LangageListener.h"
#include "Line.h"
#include "PopupMenu.h"
#include "PushButton.h"
#include "RadioButton.h"
#include "Window.h"

class PrefsDlg : public Window {
public:
  // The single dialog, made hidden on first use and never destroyed.
  static PrefsDlg& Instance();

  // True when the dialog was left with OK.
  bool Ok = false;
  // The length of the 500-pixel stroke, always in millimetres.
  double Longueur = 0;
  // The unit the length is shown in: 0 millimetres, 1 inches.
  int32_t Unit = 0;
  // Paper orientation: 1 portrait, 2 landscape.
  int32_t Orientation = 0;
  bool InitWasStarted = false;

  // The controls, in creation order.
  GroupBox& GBScaling;
  RadioButton& RBInch;
  RadioButton& RBmm;
  Line& Line1;
  PushButton& PBOk;
  PushButton& PBCancel;
  PopupMenu& PPLangage;
  Label& STLangage;
  Label& STOrientation;
  CheckBox& CBPortrait;
  CheckBox& CBLandscape;
  ImageWell& ImageWell1;
  CombiEditNumStd& NEditA;
  CheckBox& CBUpdAtStart;

  // Shows the dialog's values and texts and lays out what this build shows; runs when the
  // dialog is made and each time it becomes active.
  void Init();

private:
  PrefsDlg();
  void WireEvents();
  // Everything the language sets in the dialog, run at every application of a language.
  void ApplyLangage();
  // The captions and the popup's rows in the language in force, the choice selected.
  void ShowTexts();
  // Refills the language popup and selects the row of the language in force (none for an
  // index without texts); the user has chosen nothing.
  void SetPrefsLangage();
  // Settings a hand-edited preferences file may have left unusable become the nearest sound
  // ones, so that what the dialog shows is what OK stores.
  void MakeSettingsSound();
  // The legend, the limits, the display format and the value of the length field for Unit.
  void ShowLengthField();
  void ShowLengthLegend();
  // Longueur from the field, by the unit it shows.
  void ReadLength();

  void RBInch_Action();
  void RBmm_Action();
  void SelectUnit();
  void CBPortrait_Action();
  void CBLandscape_Action();
  void PPLangage_Change();
  void FixeLangage();
  void PBOk_Action();
  void PBCancel_Action();

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
