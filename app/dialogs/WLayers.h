#pragma once
// The layer window: a floating window beside the main window that lists the open document's
// layers in drawing order, row i for layer i, each with a box that shows or hides it and its
// name, which the user edits in place. A click on a name makes that layer the current one
// (Annotate.CurrentLayer, where new annotations go); "+" adds an empty visible layer. It
// changes the document itself, through the document's edits. Every activation rebuilds it.

#include <cstdint>
#include <functional>

#include "Label.h"
#include "LangageListener.h"
#include "ListBox.h"
#include "PushButton.h"
#include "Window.h"

class WLayers : public Window {
public:
  // The single window, made hidden on first use and never destroyed.
  static WLayers& Instance();

  // What the main window does for it: redraw the canvas after a layer was shown or hidden,
  // and show the current layer and the document's state in its toolbar and menus.
  std::function<void()> RefreshDrawing;
  std::function<void()> UpdateMenus;

  ListBox& LBLayer() const { return ControlNamed<ListBox>("LBLayer"); }
  PushButton& PBClose() const { return ControlNamed<PushButton>("PBClose"); }
  PushButton& PBAdd() const { return ControlNamed<PushButton>("PBAdd"); }
  Label& LabelCurrentLayer() const { return ControlNamed<Label>("LabelCurrentLayer"); }

  // The list and the label from the open document.
  void UpdateLayers();

private:
  WLayers();
  void ApplyLangage();
  void Layout();
  void CreateControls();
  void WireEvents();

  void LBLayer_CellTextChange(int32_t row, int32_t column);
  bool LBLayer_CellClick(int32_t row, int32_t column);
  void PBAdd_Action();
  void ShowCurrentLayer();

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
