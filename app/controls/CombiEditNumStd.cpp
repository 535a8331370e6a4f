/*
 * Ties a numeric field, a legend and two arrows into one control that computes its own size. A
 * Resize stores the margin and outline, sizes the field, then derives the positions and outer size
 * from what the children measure at that moment. The legend text and the two layout choices
 * therefore have to be set before it. Arrow clicks go to the field, and the values the field
 * reports travel back out through CValueChanged. Opening clears Launched, so the outline waits for
 * a Resize made after it.
 */
#include "CombiEditNumStd.h"

#include "Graphics.h"
#include "Int32Math.h"

namespace {
// The layout's sums are taken in real numbers, so that no margin or size an owner gives can
// overflow; each position is then truncated to whole pixels ("p + half of d").
int32_t Px(double v) { return ToPixel(v); }
}  // namespace

CombiEditNumStd::CombiEditNumStd()
    : editNumC_(AddControl<CEditNum>("EditNumC")),
      stTextC_(AddControl<STText>("STTextC")),
      arrowUDC_(AddControl<UpDownArrows>("ArrowUDC")) {
  SetLeft(32);
  SetTop(32);
  SetWidth(100);
  SetHeight(50);
  editNumC_.SetLeft(11);
  editNumC_.SetTop(25);
  editNumC_.SetWidth(50);
  editNumC_.SetHeight(22);
  stTextC_.SetLeft(11);
  stTextC_.SetTop(0);
  stTextC_.SetWidth(80);
  stTextC_.SetHeight(22);
  arrowUDC_.SetLeft(64);
  arrowUDC_.SetTop(25);
  arrowUDC_.SetWidth(11);
  arrowUDC_.SetHeight(23);
  // The provisional places above are not meant to be seen: the children stay hidden until LayOut
  // has placed them.
  for (RectControl* child : {static_cast<RectControl*>(&editNumC_), static_cast<RectControl*>(&stTextC_),
                             static_cast<RectControl*>(&arrowUDC_)})
    child->SetVisible(false);
  // These handlers capture this, so the control must stay at its address for as long as a child
  // can call them.
  editNumC_.ValueChanged = [this](double value) { EditNumC_ValueChanged(value); };
  arrowUDC_.Up = [this] { ArrowUDC_Up(); };
  arrowUDC_.Down = [this] { ArrowUDC_Down(); };
  Open = [this] { Event_Open(); };
  Activate = [this] { Event_Activate(); };
  Paint = [this](const std::shared_ptr<::Graphics>& g) { Event_Paint(g); };
}

// Gives the arrows back their 11 by 23 size, which Dispose reads as Aw and Ah, and stops the
// outline until the next LayOut.
void CombiEditNumStd::Event_Open() {
  arrowUDC_.SetWidth(11);
  arrowUDC_.SetHeight(23);
  Setlangage();
  Launched = false;
}

void CombiEditNumStd::Event_Activate() { editNumC_.SetLangage(); }

void CombiEditNumStd::Setlangage() { editNumC_.SetLangage(); }

void CombiEditNumStd::Event_Paint(const std::shared_ptr<::Graphics>& g) {
  if (!Launched || !Outline) return;
  ::Graphics& surface = Deref(g);
  surface.ForeColor = OutlineColor;
  surface.PenWidth = 1;
  surface.PenHeight = 1;
  // The corner arguments grow with the margin: a margin of 3 gives 6 and 6, a margin of 0 gives
  // square corners.
  surface.DrawRoundRect(0, 0, Width(), Height(), Int32::Mul(2, Margin), Int32::Mul(2, Margin));
}

void CombiEditNumStd::EditNumC_ValueChanged(double value) {
  if (CValueChanged) CValueChanged(value);
}

// Nothing is reported from here; a change the field announces while stepping reaches the owner
// through EditNumC_ValueChanged.
void CombiEditNumStd::ArrowUDC_Up() {
  editNumC_.Increase();
  Refresh();
}

void CombiEditNumStd::ArrowUDC_Down() {
  editNumC_.Decrease();
  Refresh();
}

void CombiEditNumStd::Resize(int32_t margin, int32_t width, Color outlineColor) {
  LayOut(margin, true, outlineColor, 4, width);
}

// The grey is stored but not drawn, because Event_Paint returns early when Outline is false. The
// field also gets margin 0 instead of 4.
void CombiEditNumStd::Resize(int32_t margin, int32_t width) {
  LayOut(margin, false, Color::FromHex(0x7F7F7F), 0, width);
}

void CombiEditNumStd::LayOut(int32_t margin, bool outline, Color outlineColor, int32_t fieldMargin, int32_t width) {
  arrowUDC_.SetVisible(false);
  Margin = margin;
  Outline = outline;
  OutlineColor = outlineColor;
  // Must come before Dispose, which reads the field's new width and height.
  editNumC_.Resize(fieldMargin, width);
  Dispose();
  arrowUDC_.SetVisible(true);
  editNumC_.SetVisible(true);
  stTextC_.SetVisible(true);
  Launched = true;
  Refresh();
}

// Layouts 0 and 3 stack the legend and the field row, so the vertical places are set here and the
// horizontal ones by PlaceRowUnderOrOverLegend. Layouts 1 and 2 put all three side by side, and
// AjusteHeight does the vertical part. Another DispoLeg value leaves places and size as they were.
void CombiEditNumStd::Dispose() {
  const double M = Margin;
  const double Lh = stTextC_.Height(), Fh = editNumC_.Height(), Ah = arrowUDC_.Height();
  // The taller of field and arrows sets the row's height, and the other is centred against it.
  const bool fieldLower = Fh < Ah;
  switch (DispoLeg) {
    case 0: {
      stTextC_.SetTop(Px(M + 1));
      // With margin 3, legend height 15, field 22 and arrows 23, the row starts at 19, the field's
      // 19.5 becomes 19, and the control is 19 + 23 + 3 + 2 = 47 high.
      const double rowTop = M + 1 + Lh;
      if (fieldLower) {
        arrowUDC_.SetTop(Px(rowTop));
        editNumC_.SetTop(Px(rowTop + (Ah - Fh) / 2));
        SetHeight(Px(rowTop + Ah + M + 2));
      } else {
        editNumC_.SetTop(Px(rowTop));
        arrowUDC_.SetTop(Px(rowTop + (Fh - Ah) / 2));
        SetHeight(Px(rowTop + Fh + M + 2));
      }
      PlaceRowUnderOrOverLegend();
      break;
    }
    case 3: {
      // The row comes first here, so the legend starts under its taller member: with margin 3 and
      // arrows 23 high, at 3 + 1 + 23 = 27.
      const double legendTop = M + 1 + (fieldLower ? Ah : Fh);
      if (fieldLower) {
        arrowUDC_.SetTop(Px(M + 1));
        editNumC_.SetTop(Px(M + 1 + (Ah - Fh) / 2));
      } else {
        editNumC_.SetTop(Px(M + 1));
        arrowUDC_.SetTop(Px(M + 1 + (Fh - Ah) / 2));
      }
      stTextC_.SetTop(Px(legendTop));
      SetHeight(Px(legendTop + Lh + M + 2));
      PlaceRowUnderOrOverLegend();
      break;
    }
    case 1: {
      // Legend, field and arrows touch each other. For margin 3 and widths 40, 30 and 11 they
      // start at 4, 44 and 74, and the control is 74 + 11 + 3 + 6 = 94 wide.
      const double legendLeft = M + 1, fieldLeft = legendLeft + stTextC_.Width();
      const double arrowsLeft = fieldLeft + editNumC_.Width();
      stTextC_.SetLeft(Px(legendLeft));
      editNumC_.SetLeft(Px(fieldLeft));
      arrowUDC_.SetLeft(Px(arrowsLeft));
      SetWidth(Px(arrowsLeft + arrowUDC_.Width() + M + 6));
      AjusteHeight();
      break;
    }
    case 2: {
      // The reverse order, with gaps of 3. The same widths give arrows at 7, field at 21, legend
      // at 54 and a total of 54 + 40 + 3 + 2 = 99.
      const double arrowsLeft = M + 4, fieldLeft = arrowsLeft + arrowUDC_.Width() + 3;
      const double legendLeft = fieldLeft + editNumC_.Width() + 3;
      arrowUDC_.SetLeft(Px(arrowsLeft));
      editNumC_.SetLeft(Px(fieldLeft));
      stTextC_.SetLeft(Px(legendLeft));
      SetWidth(Px(legendLeft + stTextC_.Width() + M + 2));
      AjusteHeight();
      break;
    }
    default:
      break;
  }
}

void CombiEditNumStd::PlaceRowUnderOrOverLegend() {
  const double M = Margin;
  const double Lw = stTextC_.Width(), Fw = editNumC_.Width(), Aw = arrowUDC_.Width();
  // The row's width counts a gap of 3 in both arrow positions, although with the arrows on the
  // right they touch the field and the 3 is left over after them.
  const double G = Fw + Aw + 3;
  // The wider of legend and row sets the control's width, and the narrower is centred. A
  // DispoArrow other than 0 or 1 changes no horizontal place and no width.
  const bool legendNarrower = Lw < G;
  if (DispoArrow == 0) {
    if (legendNarrower) {
      // With margin 3, field 30, arrows 11 and legend 20, G is 44: the field starts at 4, the
      // legend at 4 + (44 - 20) / 2 = 16, and the width is 61.
      editNumC_.SetLeft(Px(M + 1));
      stTextC_.SetLeft(Px(M + 1 + (G - Lw) / 2));
      SetWidth(Px(M + 1 + G + 3 + 2 * M + 4));
    } else {
      stTextC_.SetLeft(Px(M + 1));
      editNumC_.SetLeft(Px(M + 1 + (Lw - G) / 2));
      SetWidth(Px(M + 1 + Lw + 2 * M + 4));
    }
    // Reads the field's position back after truncation, so a dropped half pixel cannot open a gap
    // between the two.
    arrowUDC_.SetLeft(Px(editNumC_.Left() + Fw));
  } else if (DispoArrow == 1) {
    if (legendNarrower) {
      stTextC_.SetLeft(Px(M + 1 + (G - Lw) / 2));
      arrowUDC_.SetLeft(Px(M + 4));
      SetWidth(Px(M + 4 + G + 2 * M + 4));
    } else {
      stTextC_.SetLeft(Px(M + 1));
      arrowUDC_.SetLeft(Px(M + 1 + (Lw - G) / 2));
      SetWidth(Px(M + 1 + Lw + 2 * M + 4));
    }
    // Follows the arrows' truncated position in the same way, so this must run after both branches
    // have placed them.
    editNumC_.SetLeft(Px(arrowUDC_.Left() + Aw + 3));
  }
}

// The tallest of legend, field and arrows (the first of them on equal heights) takes the top;
// the two others are centred on it.
void CombiEditNumStd::AjusteHeight() {
  RectControl* children[] = {&stTextC_, &editNumC_, &arrowUDC_};
  RectControl* tallest = children[0];
  for (RectControl* child : children)
    if (tallest->Height() < child->Height()) tallest = child;
  // With margin 3 and heights 15, 22 and 23, the arrows go to 4, the field to 4.5, cut to 4, the
  // legend to 8, and the control is 23 + 6 + 2 = 31 high.
  const double M = Margin;
  const double T = tallest->Height();
  tallest->SetTop(Px(M + 1));
  for (RectControl* child : children)
    if (child != tallest) child->SetTop(Px(M + 1 + (T - child->Height()) / 2));
  SetHeight(Px(T + 2 * M + 2));
}

void CombiEditNumStd::SetValue(int32_t value) { editNumC_.SetValue(value); }
void CombiEditNumStd::SetValue(double value) { editNumC_.SetValue(value); }

void CombiEditNumStd::SetValue(double value, const std::string& mask) {
  editNumC_.SetValue(value);
  editNumC_.AFormat = mask;
}

void CombiEditNumStd::SetMaxValue(int32_t value) { editNumC_.SetMaxValue(value); }
void CombiEditNumStd::SetMaxValue(double value) { editNumC_.SetMaxValue(value); }
void CombiEditNumStd::SetMinValue(int32_t value) { editNumC_.SetMinValue(value); }
void CombiEditNumStd::SetMinValue(double value) { editNumC_.SetMinValue(value); }
void CombiEditNumStd::SetStep(double step) { editNumC_.SetStep(step); }
void CombiEditNumStd::SetStep(int32_t step) { editNumC_.SetStep(step); }
// The legend resizes itself at once while its neighbours stay put, so a longer text can overlap
// them until Resize runs.
void CombiEditNumStd::SetText(const std::string& text) { stTextC_.SetText(text); }
double CombiEditNumStd::GetValue() const { return editNumC_.GetValue(); }
bool CombiEditNumStd::CheckRange() { return editNumC_.CheckRange(); }

void CombiEditNumStd::SetTextColor(Color field) { editNumC_.SetTextColor(field); }
void CombiEditNumStd::SetTextColor(Color field, Color legend) {
  editNumC_.SetTextColor(field);
  stTextC_.SetTextColor(legend);
}
void CombiEditNumStd::SetTextFont(const std::string& field) { editNumC_.SetTextFont(field); }
void CombiEditNumStd::SetTextFont(const std::string& field, const std::string& legend) {
  editNumC_.SetTextFont(field);
  stTextC_.SetTextFont(legend);
}
void CombiEditNumStd::SetTextFont(const std::shared_ptr<TFont>& field) { editNumC_.SetTextFont(field); }
void CombiEditNumStd::SetTextFont(const std::shared_ptr<TFont>& field, const std::shared_ptr<TFont>& legend) {
  editNumC_.SetTextFont(field);
  stTextC_.SetTextFont(legend);
}
void CombiEditNumStd::SetTextSize(int32_t field) { editNumC_.SetTextSize(field); }
// The legend is not measured again here: after a change of its font, size or weight, call SetText
// and then Resize.
void CombiEditNumStd::SetTextSize(int32_t field, int32_t legend) {
  editNumC_.SetTextSize(field);
  stTextC_.SetTextSize(legend);
}
void CombiEditNumStd::SetTextBold(bool field) { editNumC_.SetTextBold(field); }
void CombiEditNumStd::SetTextBold(bool field, bool legend) {
  editNumC_.SetTextBold(field);
  stTextC_.SetTextBold(legend);
}
void CombiEditNumStd::SetTextItalic(bool field) { editNumC_.SetTextItalic(field); }
void CombiEditNumStd::SetTextItalic(bool field, bool legend) {
  editNumC_.SetTextItalic(field);
  stTextC_.SetTextItalic(legend);
}
void CombiEditNumStd::SetTextUnderline(bool field) { editNumC_.SetTextUnderline(field); }
void CombiEditNumStd::SetTextUnderline(bool field, bool legend) {
  editNumC_.SetTextUnderline(field);
  stTextC_.SetTextUnderline(legend);
}
// STText ignores the argument, so this has no visible effect.
void CombiEditNumStd::SetTextTransparent(bool legend) { stTextC_.SetTextTransparent(legend); }
