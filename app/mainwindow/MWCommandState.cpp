// The toolbar's and the menus' view of the open document, recomputed from the changed flag,
// the loaded picture and a few document values.

#include "MW.h"

#include "Annotate.h"
#include "App.h"
#include "InterfacePictures.h"
#include "MenuItem.h"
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
  Deref(MenuSave()).SetVisible(changed);
  BBHasChanged.Refresh();
  if (PictureLoaded)
    ShowPictureState();
  else
    ShowNoPictureState();
  // Without a picture there is nothing to print.
  BBPrint.SetEnabled(PictureLoaded);
  BBPrint.Refresh();
}

void MW::ShowPictureState() {
  MenuItem& print = Deref(MenuPrint());
  print.SetEnabled(true);
  print.SetVisible(true);
  Deref(MenuSavePicture()).SetVisible(true);
  BBPrint.SetIcon(IconePrint32x32());
  Deref(MenuGereLayers()).SetVisible(true);
  // The labels follow the Help button wherever the last layout put it.
  LabelZoom.SetLeft(BBHelp.Left() + BBHelp.Width() + kLabelGap);
  LabelCurrentLayer.SetLeft(LabelZoom.Left() + LabelZoom.Width() + kLabelGap);
  LabelZoom.SetText("Zoom = " + Format(Annotate::ZoomValue, "###.000"));
  if (const TAnnoted* doc = Annotate::Annoted.get())
    LabelCurrentLayer.SetText(Annotate::StrCurrentLayer + Deref(At(doc->Layer, Annotate::CurrentLayer)).Name);
  MenuItem& background = Deref(MenuImagedeFond());
  background.SetVisible(true);
  background.SetText(Annotate::StrBackGroundPicture + Annotate::BackGroundPictureName);
}

void MW::ShowNoPictureState() {
  MenuItem& print = Deref(MenuPrint());
  print.SetEnabled(false);
  print.SetVisible(false);
  Deref(MenuSavePicture()).SetVisible(false);
  BBPrint.SetIcon(IconePrint32x32Disabled());
  Deref(MenuGereLayers()).SetVisible(false);
  LabelZoom.SetText("");
  LabelCurrentLayer.SetText("");
  Deref(MenuImagedeFond()).SetVisible(false);
}
