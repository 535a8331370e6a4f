#pragma once
// The style editor: a modal dialog in which the user sets one annotation style's corner
// radius, text margin, vertical offset, decoration, background, text and arrow colours, arrow,
// font (one of the document's fonts) and form, previewed as a sample annotation over a sample
// photograph. Every change is written into StyleAnnotation at once, and so are the preview's
// sample text, width, centred justification and window. The caller sets StyleAnnotation,
// ExtraIndicatorParametersIndex and the title, shows the window modally and, when IsOk, takes
// StyleAnnotation. One instance, hidden between uses; every activation loads the controls from
// StyleAnnotation again and lays the window out anew.

#include <cstdint>
#include <memory>

#include "Canvas.h"
#include "CheckBox.h"
#include "CombiEditNumStd.h"
#include "GroupBox.h"
#include "Label.h"
#include "LangageListener.h"
#include "PopupMenu.h"
#include "PushButton.h"
#include "RadioButton.h"
#include "Rectangle.h"
#include "TIndicatorsParameters.h"
#include "Window.h"

class TIndicatorsOverLay;

class WAnnotationStyle : public Window {
public:
  // The single editor, made hidden on first use and never destroyed.
  static WAnnotationStyle& Instance();

  bool IsOk = false;
  std::shared_ptr<TIndicatorsParameters> StyleAnnotation;
  // False while the activation loads the controls: their change events are then ignored.
  bool CanChange = false;
  // The preview's overlay, made anew at every MiseAjour.
  std::shared_ptr<TIndicatorsOverLay> IndicatorsOverLay;
  // The number shown after the style label.
  int32_t ExtraIndicatorParametersIndex = 0;

  PushButton& PBOk() const { return ControlNamed<PushButton>("PBOk"); }
  PushButton& PBCancel() const { return ControlNamed<PushButton>("PBCancel"); }
  CombiEditNumStd& CombiEditNumStdCornerRadius() const {
    return ControlNamed<CombiEditNumStd>("CombiEditNumStdCornerRadius");
  }
  CombiEditNumStd& CombiEditNumStdMargin() const { return ControlNamed<CombiEditNumStd>("CombiEditNumStdMargin"); }
  Rectangle& RectDeco() const { return ControlNamed<Rectangle>("RectDeco"); }
  Label& LabelDeco() const { return ControlNamed<Label>("LabelDeco"); }
  Label& LabelBackgroundColor() const { return ControlNamed<Label>("LabelBackgroundColor"); }
  Rectangle& RectBackGround() const { return ControlNamed<Rectangle>("RectBackGround"); }
  Label& LabelTextColor() const { return ControlNamed<Label>("LabelTextColor"); }
  Rectangle& RectTextColor() const { return ControlNamed<Rectangle>("RectTextColor"); }
  CheckBox& CBWithArrow() const { return ControlNamed<CheckBox>("CBWithArrow"); }
  Rectangle& RectColorArrow() const { return ControlNamed<Rectangle>("RectColorArrow"); }
  Label& LabelColorArrow() const { return ControlNamed<Label>("LabelColorArrow"); }
  PopupMenu& PopUpFonte() const { return ControlNamed<PopupMenu>("PopUpFonte"); }
  Canvas& Cnvs() const { return ControlNamed<Canvas>("Cnvs"); }
  Label& LabelIndex() const { return ControlNamed<Label>("LabelIndex"); }
  Label& LabelExtraStyleIndex() const { return ControlNamed<Label>("LabelExtraStyleIndex"); }
  CombiEditNumStd& CombiEditNumStdVerticalOffset() const {
    return ControlNamed<CombiEditNumStd>("CombiEditNumStdVerticalOffset");
  }
  GroupBox& GBForm() const { return ControlNamed<GroupBox>("GBForm"); }
  RadioButton& RBRectangulaire() const { return ControlNamed<RadioButton>("RBRectangulaire"); }
  RadioButton& RBCirculaire() const { return ControlNamed<RadioButton>("RBCirculaire"); }

  // The preview: the sample annotation of the edited style over the sample photograph.
  void MiseAjour();

private:
  WAnnotationStyle();
  void ApplyLangage();
  void Layout();
  void CreateControls();
  void WireEvents();

  void Event_Activate();
  void LoadFieldsAndSwatches();
  void PlaceArrowControls();
  void FillFontPopup();
  void PlaceLowerControls();
  void PBOk_Action();
  void PBCancel_Action();
  void CBWithArrow_Action();
  void PopUpFonte_Change();
  void RBRectangulaire_Action();
  void RBCirculaire_Action();
  // Writes one field of the style through `write` and redraws, while the user edits.
  template <class Write>
  void Edit(Write write);
  // The colour swatches: the picker opens on the style's own colour.
  bool Swatch_MouseDown(Rectangle& swatch, Color TIndicatorsParameters::* field);

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
