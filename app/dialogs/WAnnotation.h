#pragma once
// The annotation editor: a modal dialog in which the user writes one annotation's text and
// overrides its look (style, box width, justification, bold, italic, underline, text colour,
// size, vertical offset, form). Every change is written into Messages at once and previewed
// live on the surfaces the caller hands in (the main window's canvas), where the annotation
// will stand. The caller sets Preview, StyleAnnotation, Modification and either Messages (an
// existing annotation) or MouseDownPosInCnvs (a new one), shows the window modally and, when
// IsOk, takes Messages and StyleAnnotation. One instance, hidden between uses; each showing
// loads it afresh.

#include <cstdint>
#include <functional>
#include <memory>

#include "CSliderH.h"
#include "CheckBox.h"
#include "CombiEditNumStd.h"
#include "GroupBox.h"
#include "Label.h"
#include "LangageListener.h"
#include "OverlaySurfaces.h"
#include "PopupMenu.h"
#include "PushButton.h"
#include "RadioButton.h"
#include "Rectangle.h"
#include "TextArea.h"
#include "Window.h"

class Picture;
class TIndicatorsOverLay;
class TIndicatorsParameters;
class TMessage;
class TPt;

class WAnnotation : public Window {
public:
  // The single editor, made hidden on first use and never destroyed.
  static WAnnotation& Instance();

  // Where the live preview is drawn: the surfaces (whose canvas size also bounds the text
  // width), the picture under the annotation, how to clear the canvas to its background
  // before each preview, and how to give the canvas back to the document after a cancelled
  // edit.
  struct PreviewTarget {
    OverlaySurfaces Surfaces;
    std::shared_ptr<Picture> Background;
    std::function<void()> ClearCanvas;
    std::function<void()> GiveBack;
  };
  PreviewTarget Preview;

  bool IsOk = false;
  std::shared_ptr<TIndicatorsParameters> StyleAnnotation;
  std::shared_ptr<TMessage> Messages;
  std::shared_ptr<TIndicatorsOverLay> IndicatorsOverLay;
  // False while the showing loads the controls: their change events are then ignored.
  bool CanChange = false;
  bool Modification = false;
  bool AlreadyAcTivated = false;
  std::shared_ptr<TPt> MouseDownPosInCnvs;

  PushButton& PBOk() const { return ControlNamed<PushButton>("PBOk"); }
  PushButton& PBCancel() const { return ControlNamed<PushButton>("PBCancel"); }
  PopupMenu& PopUpAnnotationStyle() const { return ControlNamed<PopupMenu>("PopUpAnnotationStyle"); }
  CSliderH& CSliderH1() const { return ControlNamed<CSliderH>("CSliderH1"); }
  Label& LabelCSliderH1() const { return ControlNamed<Label>("LabelCSliderH1"); }
  GroupBox& GBJustif() const { return ControlNamed<GroupBox>("GBJustif"); }
  RadioButton& RBLeft() const { return ControlNamed<RadioButton>("RBLeft"); }
  RadioButton& RBCenter() const { return ControlNamed<RadioButton>("RBCenter"); }
  RadioButton& RBJustify() const { return ControlNamed<RadioButton>("RBJustify"); }
  RadioButton& RBRight() const { return ControlNamed<RadioButton>("RBRight"); }
  TextArea& TextAnnotation() const { return ControlNamed<TextArea>("TextAnnotation"); }
  GroupBox& GBStyle() const { return ControlNamed<GroupBox>("GBStyle"); }
  CheckBox& CBBold() const { return ControlNamed<CheckBox>("CBBold"); }
  CheckBox& CBItalic() const { return ControlNamed<CheckBox>("CBItalic"); }
  CheckBox& CBUnderline() const { return ControlNamed<CheckBox>("CBUnderline"); }
  Rectangle& RectTextColor() const { return ControlNamed<Rectangle>("RectTextColor"); }
  CombiEditNumStd& CombiEditNumStdSize() const { return ControlNamed<CombiEditNumStd>("CombiEditNumStdSize"); }
  Label& LabelColor() const { return ControlNamed<Label>("LabelColor"); }
  CombiEditNumStd& CombiEditNumStdVerticalOffset() const {
    return ControlNamed<CombiEditNumStd>("CombiEditNumStdVerticalOffset");
  }
  GroupBox& GBForm() const { return ControlNamed<GroupBox>("GBForm"); }
  RadioButton& RBRectangulaire() const { return ControlNamed<RadioButton>("RBRectangulaire"); }
  RadioButton& RBCirculaire() const { return ControlNamed<RadioButton>("RBCirculaire"); }

  // The live preview: the background picture and the edited annotation alone, on the
  // Preview's surfaces.
  void MiseAjour();

private:
  WAnnotation();
  // Captions and legends in the language in force.
  void ApplyLangage();
  void Layout();
  void CreateControls();
  void WireEvents();

  void PBOk_Action();
  void PBCancel_Action();
  void PopUpAnnotationStyle_Change();
  void CSliderH1_ValueChanged(double value);
  void RBLeft_Action();
  void RBCenter_Action();
  void RBJustify_Action();
  void RBRight_Action();
  void TextAnnotation_TextChange();
  void TextAnnotation_GotFocus();
  void CBBold_Action();
  void CBItalic_Action();
  void CBUnderline_Action();
  bool RectTextColor_MouseDown(int32_t x, int32_t y);
  void CombiEditNumStdSize_CValueChanged(double value);
  void CombiEditNumStdVerticalOffset_CValueChanged(double value);
  void RBRectangulaire_Action();
  void RBCirculaire_Action();
  void Event_Activate();
  bool Event_CancelClose(bool appQuitting);

  // Activation's parts.
  void PlaceButtons();
  void FillStylePopup();
  void MakeMessageAndStyleAgree();
  void LoadControls();
  void PlaceBottomRow();
  // Left of a control of that width centred in the column right of the justification group.
  int32_t RightColumnLeft(int32_t width) const;

  // Writes one property of Messages through `write` and redraws, while the user edits.
  template <class Write>
  void Edit(Write write);
  void SetJustif(int32_t justif);
  // Ends the showing; a cancelled one gives the canvas back to the document.
  void EndShowing(bool ok);

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
