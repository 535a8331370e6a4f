#pragma once
// The recent-files window: a small modal window that the toolbar's Recents button opens over
// the main window. Its pop-up offers the recent documents under a title row; choosing one
// opens it and hides the window. The button above the pop-up clears the list after asking, and
// the contextual menu of a file row (in the open pop-up, or the row shown) removes that entry
// without opening it. It holds no data of its own: every activation fills the pop-up again
// from the list.

#include "PopupMenu.h"
#include "PushButton.h"
#include "Window.h"

class MenuItem;

class WRecents : public Window {
public:
  // The single window, made hidden on first use and never destroyed.
  static WRecents& Instance();

  // False while Init fills the pop-up, so that the filling opens nothing.
  bool CanChange = false;

  PushButton& PBErase() const { return ControlNamed<PushButton>("PBErase"); }
  PopupMenu& PPRecents() const { return ControlNamed<PopupMenu>("PPRecents"); }

  // Fills the pop-up: the title row, then a row per entry; the title row selected.
  void Init();
  // Centred on the main window, 48 pixels below its top.
  void PlaceOverMainWindow();

private:
  WRecents();
  void Layout();
  void CreateControls();
  void PBErase_Action();
  void PPRecents_Change();
  bool PPRecents_ConstructContextualMenu(MenuItem& base, int32_t x, int32_t y);
  bool PPRecents_ContextualMenuAction(MenuItem& hitItem);
  void Event_Activate();
};
