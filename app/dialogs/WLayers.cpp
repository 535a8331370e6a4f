#include "WLayers.h"

#include "Annotate.h"
#include "AnnotationTexts.h"
#include "DocumentEdits.h"
#include "EditorLayout.h"
#include "RuntimeException.h"
#include "SingleWindow.h"
#include "TAnnoted.h"
#include "TLayer.h"
#include "ZizurBasic.h"

namespace {
constexpr int32_t kVisibleColumn = 0;
constexpr int32_t kNameColumn = 1;

int32_t LayerCount(const TAnnoted& doc) { return static_cast<int32_t>(doc.Layer.size()); }
}  // namespace

WLayers& WLayers::Instance() { return SingleWindow([] { return new WLayers(); }); }

WLayers::WLayers() {
  Layout();
  CreateControls();
  WireEvents();
  ApplyLangage();
}

void WLayers::ApplyLangage() {
  if (const AnnotationTexts* texts = AnnotationTextsFor(ZizurBasic::Langage)) SetTitle(texts->WLayers_Title);
}

void WLayers::Layout() {
  SetTitle("Liste des couches");
  SetFrame(WindowFrameKind::Floating);
  SetWidth(356);
  SetHeight(306);
  SetMinimumSize(64, 64);
  SetMaximumSize(32000, 32000);
  SetResizable(false);
  SetCloseBox(true);
  SetMinimizeBox(false);
  SetMaximizeBox(false);
}

void WLayers::CreateControls() {
  ListBox& list = Placed(AddControl<ListBox>("LBLayer"), 20, 14, 316, 210);
  list.SetColumnCount(2);
  list.SetColumnWidths("20,296");
  list.SetHasHeading(true);
  list.SetHeading(0, "V");
  list.SetHeading(1, "Nom");
  list.SetScrollBarHorizontal(false);
  list.SetGridLinesVertical(ListBoxGrid::ThinSolid);
  list.SetDefaultRowHeight(25);
  Placed(AddControl<PushButton>("PBClose"), 138, 266, 80, 20).SetCaption("Fermer");
  Placed(AddControl<PushButton>("PBAdd"), 20, 266, 50, 20).SetCaption("+");
  CentredLabel(Placed(AddControl<Label>("LabelCurrentLayer"), 20, 234, 316, 20), "Sans_titre");
}

void WLayers::WireEvents() {
  LBLayer().CellTextChange = [this](int32_t row, int32_t column) { LBLayer_CellTextChange(row, column); };
  LBLayer().CellClick = [this](int32_t row, int32_t column, int32_t, int32_t) { return LBLayer_CellClick(row, column); };
  PBClose().Action = [this] { Hide(); };
  PBAdd().Action = [this] { PBAdd_Action(); };
  Activate = [this] { UpdateLayers(); };
}

// The current layer is kept inside the document: a document with fewer layers than the last
// one (New, Open) makes its first layer current.
void WLayers::UpdateLayers() {
  for (PushButton* button : {&PBClose(), &PBAdd()}) button->SetHeight(ZizurBasic::PBHeight);
  PBClose().SetCaption(Annotate::StrClose);
  const TAnnoted& doc = Deref(Annotate::Annoted);
  if (Annotate::CurrentLayer < 0 || Annotate::CurrentLayer >= LayerCount(doc)) Annotate::CurrentLayer = 0;
  ListBox& list = LBLayer();
  list.DeleteAllRows();
  for (const auto& layer : doc.Layer) {
    list.AddRow(" ");
    const int32_t row = list.LastIndex();
    list.SetCellType(row, kVisibleColumn, ListBoxCellType::CheckBox);
    list.SetCellCheck(row, kVisibleColumn, Deref(layer).Visible);
    list.SetCellType(row, kNameColumn, ListBoxCellType::TextField);
    list.SetCell(row, kNameColumn, layer->Name);
  }
  ShowCurrentLayer();
}

void WLayers::ShowCurrentLayer() {
  const TAnnoted& doc = Deref(Annotate::Annoted);
  if (Annotate::CurrentLayer >= LayerCount(doc)) return;
  LBLayer().SetListIndex(Annotate::CurrentLayer);
  LabelCurrentLayer().SetText(Annotate::StrCurrentLayer + Deref(At(doc.Layer, Annotate::CurrentLayer)).Name);
}

// Rows stand for the layers of the document the list was built from: a row the open document
// lacks changes nothing. A click on a box is handled here entirely (the box is flipped here),
// so that the selected row stays the current layer's; a click on a name goes on to the list,
// which selects the row and lets the user edit the name.
bool WLayers::LBLayer_CellClick(int32_t row, int32_t column) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  const bool layerRow = row >= 0 && row < LBLayer().ListCount() && row < LayerCount(doc);
  if (layerRow && column == kNameColumn) Annotate::CurrentLayer = row;
  if (layerRow && column == kVisibleColumn) {
    const bool visible = !LBLayer().CellCheck(row, kVisibleColumn);
    LBLayer().SetCellCheck(row, kVisibleColumn, visible);
    DocumentEdits::SetLayerVisible(doc, row, visible);
    if (RefreshDrawing) RefreshDrawing();
  }
  ShowCurrentLayer();
  if (UpdateMenus) UpdateMenus();
  return !(layerRow && column == kNameColumn);
}

void WLayers::LBLayer_CellTextChange(int32_t row, int32_t column) {
  TAnnoted& doc = Deref(Annotate::Annoted);
  if (column != kNameColumn || row < 0 || row >= LBLayer().ListCount() || row >= LayerCount(doc)) return;
  DocumentEdits::RenameLayer(doc, row, LBLayer().Cell(row, column));
}

// The new layer does not become the current one, and nothing is drawn: it is empty.
void WLayers::PBAdd_Action() {
  DocumentEdits::AddLayer(Deref(Annotate::Annoted));
  UpdateLayers();
}
