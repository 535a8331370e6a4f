// The toolbar's and the menus' view of the open document, recomputed from the changed flag,
// the loaded picture and a few document values.

#include "MW.h"

#include "Annotate.h"
#include "App.h"
#include "InterfacePictures.h"
#include "MenuBar.h"
#include "NumberText.h"
#include "RuntimeException.h"
#include "TAnnoted.h"

namespace {
constexpr int32_t kLabelGap = 10;
}  // namespace

void MW::UpdateMenus() {
  const bool changed = App::Instance().SomeThingHasChanged;
  BBHasChanged.SetIcon(changed ? IconeTouch20x20() : IconeUntouch20x20());
  BBSave.SetEnabled(changed);
  BBSave.SetIcon(changed ? IconeSave() : IconeSave32x32Disabled());
  MenuBarItem("MenuSave").SetVisible(changed);
  BBHasChanged.Refresh();
  if (PictureLoaded)
    ShowPictureState();
  else
    ShowNoPictureState();
  // Without a picture there is nothing to print.
  BBPrint.SetEnabled(PictureLoaded);
  BBPrint.Refresh();
}

MenuItem& MW::MenuBarItem(const std::string& name) const { return Deref(Deref(MenuBar()).FindItem(name)); }

void MW::ShowPictureState() {
  MenuItem& print = MenuBarItem("MenuPrint");
  print.SetEnabled(true);
  print.SetVisible(true);
  MenuBarItem("MenuSavePicture").SetVisible(true);
  BBPrint.SetIcon(IconePrint32x32());
  MenuBarItem("MenuGereLayers").SetVisible(true);
  // The labels follow the Help button wherever the last layout put it.
  LabelZoom.SetLeft(BBHelp.Left() + BBHelp.Width() + kLabelGap);
  LabelCurrentLayer.SetLeft(LabelZoom.Left() + LabelZoom.Width() + kLabelGap);
  LabelZoom.SetText("Zoom = " + Format(Annotate::ZoomValue, "###.000"));
  if (const TAnnoted* doc = Annotate::Annoted.get())
    LabelCurrentLayer.SetText(Annotate::StrCurrentLayer + Deref(At(doc->Layer, Annotate::CurrentLayer)).Name);
  MenuItem& background = MenuBarItem("MenuImagedeFond");
  background.SetVisible(true);
  background.SetText(Annotate::StrBackGroundPicture + Annotate::BackGroundPictureName);
}

void MW::ShowNoPictureState() {
  MenuItem& print = MenuBarItem("MenuPrint");
  print.SetEnabled(false);
  print.SetVisible(false);
  MenuBarItem("MenuSavePicture").SetVisible(false);
  BBPrint.SetIcon(IconePrint32x32Disabled());
  MenuBarItem("MenuGereLayers").SetVisible(false);
  LabelZoom.SetText("");
  LabelCurrentLayer.SetText("");
  MenuBarItem("MenuImagedeFond").SetVisible(false);
}
