// The font, style and layer commands: the editors work on copies; on OK the document stores
// the result (DocumentEdits) and the list window shows it.

#include "MW.h"

#include <functional>

#include "Annotate.h"
#include "DocumentEdits.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TFont.h"
#include "TIndicatorsParameters.h"
#include "WAnnotationStyle.h"
#include "WFontDlg.h"
#include "WGereFonts.h"
#include "WGereStyles.h"
#include "WLayers.h"

namespace {
template <class T>
int32_t CountOf(const std::vector<T>& entries) {
  return static_cast<int32_t>(entries.size());
}

// A shown list is brought up to date in place; a list hidden by its own Mod button is shown
// again by the call that is showing it (`showing`), which `again` asks; otherwise it is shown.
void BringBack(GereWindow& list, bool showing, bool& again, const std::function<void()>& show) {
  if (list.Visible()) list.Rebuild();
  else if (showing) again = true;
  else show();
}
}  // namespace

void MW::DoNewFont() {
  TAnnoted& doc = Deref(Annotate::Annoted);
  WFontDlg& editor = WFontDlg::Instance();
  editor.MyFont = CopyOf(doc.DefaultFont);
  editor.ExtraFontIndex = CountOf(doc.ExtraFonts);
  editor.SetTitle(Annotate::StrWFontDlgCreation);
  editor.ShowModal();
  if (!editor.IsOk) return;
  DocumentEdits::AddFont(doc, editor.MyFont);
  BringBackFontList();
}

void MW::DoModifyFont(int32_t index) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  WFontDlg& editor = WFontDlg::Instance();
  editor.MyFont = CopyOf(At(doc.ExtraFonts, index));
  editor.ExtraFontIndex = index;
  editor.SetTitle(Annotate::StrWFontDlgModification);
  WGereFonts::Instance().Hide();
  editor.ShowModal();
  if (!editor.IsOk) return;
  DocumentEdits::ModifyFont(doc, index, editor.MyFont);
  RefreshDrawing();
  BringBackFontList();
}

void MW::DoNewStyleAnnotation() {
  TAnnoted& doc = Deref(Annotate::Annoted);
  WAnnotationStyle& editor = WAnnotationStyle::Instance();
  editor.SetTitle(Annotate::StrWAnnotationStyle);
  editor.StyleAnnotation = CopyOf(doc.DefauftIndicatorParameters);
  editor.ExtraIndicatorParametersIndex = CountOf(doc.ExtraIndicatorParameters);
  editor.ShowModal();
  if (!editor.IsOk) return;
  DocumentEdits::AddStyle(doc, editor.StyleAnnotation);
  BringBackStyleList();
}

void MW::DoModifyStyle(int32_t index) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  const std::shared_ptr<TIndicatorsParameters>& stored = At(doc.ExtraIndicatorParameters, index);
  WGereStyles::Instance().Hide();
  WAnnotationStyle& editor = WAnnotationStyle::Instance();
  editor.SetTitle(Annotate::StrWAnnotationModifyStyle);
  editor.StyleAnnotation = CopyOf(stored);
  editor.ExtraIndicatorParametersIndex = index;
  editor.ShowModal();
  if (!editor.IsOk) return;
  // Every annotation of that style is drawn from the changed style.
  DocumentEdits::ModifyStyle(doc, index, editor.StyleAnnotation);
  RefreshDrawing();
  BringBackStyleList();
}

void MW::DoGereFont() {
  WGereFonts& list = WGereFonts::Instance();
  list.DoNew = [this] { DoNewFont(); };
  list.DoModify = [this](int32_t index) { DoModifyFont(index); };
  ShowListModally(list, fontListShowing_, fontListAgain_);
}

void MW::DoGereStyle() {
  WGereStyles& list = WGereStyles::Instance();
  list.DoNew = [this] { DoNewStyleAnnotation(); };
  list.DoModify = [this](int32_t index) { DoModifyStyle(index); };
  ShowListModally(list, styleListShowing_, styleListAgain_);
}

void MW::ShowListModally(Window& list, bool& showing, bool& again) {
  struct Showing {
    bool& flag;
    ~Showing() { flag = false; }
  } guard{showing};
  showing = true;
  do {
    again = false;
    list.ShowModal();
  } while (again);
}

void MW::BringBackFontList() {
  BringBack(WGereFonts::Instance(), fontListShowing_, fontListAgain_, [this] { DoGereFont(); });
}

void MW::BringBackStyleList() {
  BringBack(WGereStyles::Instance(), styleListShowing_, styleListAgain_, [this] { DoGereStyle(); });
}

void MW::DoGereLayers() {
  WLayers& layers = WLayers::Instance();
  layers.RefreshDrawing = [this] { RefreshDrawing(); };
  layers.UpdateMenus = [this] { UpdateMenus(); };
  layers.Show();
}
