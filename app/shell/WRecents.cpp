#include "WRecents.h"

#include "App.h"
#include "FolderItem.h"
#include "Int32Math.h"
#include "MW.h"
#include "MenuItem.h"
#include "ModMenuRecents.h"
#include "Placed.h"
#include "SingleWindow.h"

namespace {
// The contextual item that removes the chosen entry; the platform's tags are numbers, so its
// tag travels in its name.
constexpr const char* kDeleteItemName = "del";
}  // namespace

WRecents& WRecents::Instance() { return SingleWindow([] { return new WRecents(); }); }

WRecents::WRecents() {
  Layout();
  CreateControls();
  Activate = [this] { Event_Activate(); };
}

void WRecents::Layout() {
  SetFrame(WindowFrameKind::MovableModal);
  SetCloseBox(true);
  SetMinimizeBox(false);
  SetMaximizeBox(false);
  SetWidth(300);
  SetHeight(94);
  SetResizable(false);
  SetBackColor(Color::FromHex(0x000000));
  SetHasBackColor(true);
  SetTitle("Fichiers récents");
}

void WRecents::CreateControls() {
  PushButton& erase = Placed(AddControl<PushButton>("PBErase"), 20, 14, 260, 16);
  erase.SetTextSize(10);
  erase.SetCaption("Sans_titre");
  PopupMenu& recents = Placed(AddControl<PopupMenu>("PPRecents"), 20, 39, 260, 20);
  recents.SetTextSize(12);

  erase.Action = [this] { PBErase_Action(); };
  recents.Change = [this] { PPRecents_Change(); };
  recents.ConstructContextualMenu = [this](MenuItem& base, int32_t x, int32_t y) {
    return PPRecents_ConstructContextualMenu(base, x, y);
  };
  recents.ContextualMenuAction = [this](MenuItem& hitItem) { return PPRecents_ContextualMenuAction(hitItem); };
}

// Placed again, and filled again.
void WRecents::Event_Activate() {
  PlaceOverMainWindow();
  Init();
}

void WRecents::PlaceOverMainWindow() {
  const MW& w = MW::Instance();
  SetLeft(ToPixel(w.Left() + (w.Width() - Width()) / 2.0));
  SetTop(w.Top() + 48);
}

void WRecents::Init() {
  CanChange = false;
  PBErase().SetCaption(ModMenuRecents::StrEraseFileList);
  PBErase().SetHeight(16);
  PPRecents().SetHeight(20);
  PPRecents().DeleteAllRows();
  PPRecents().AddRow(ModMenuRecents::StrFileList);
  for (int32_t i = 1; i <= ModMenuRecents::NbrRecents; ++i) PPRecents().AddRow(ModMenuRecents::RecentLabel(i - 1));
  PPRecents().SetListIndex(0);
  CanChange = true;
}

void WRecents::PBErase_Action() {
  if (ModMenuRecents::EraseListAfterAsking("")) Hide();
}

void WRecents::PPRecents_Change() {
  if (!CanChange) return;
  const int32_t k = PPRecents().ListIndex();
  if (k > 0 && k <= ModMenuRecents::NbrRecents) {
    if (const auto f = GetFolderItem(ModMenuRecents::RecentPath(k - 1))) App::Instance().ReadThisFile(f);
  }
  Hide();
}

bool WRecents::PPRecents_ConstructContextualMenu(MenuItem& base, int32_t, int32_t) {
  const int32_t k = PPRecents().ContextualRow();
  if (k < 1 || k > ModMenuRecents::NbrRecents) return false;
  auto item = std::make_shared<MenuItem>(ModMenuRecents::StrDeleteItem + ": " + ModMenuRecents::RecentLabel(k - 1));
  item->Name = kDeleteItemName;
  base.Append(item);
  return true;
}

// Removes the entry the item names, keeps the preferences file in step and refills the pop-up.
bool WRecents::PPRecents_ContextualMenuAction(MenuItem& hitItem) {
  const int32_t k = PPRecents().ContextualRow();
  if (hitItem.Name != kDeleteItemName || k < 1 || k > ModMenuRecents::NbrRecents) return false;
  ModMenuRecents::DeleteRecentRow(k - 1);
  App::Instance().WritePreferences();
  Init();
  return true;
}
