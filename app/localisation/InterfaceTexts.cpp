/*
 * Puts the texts of a language into the menu items, the main window's help tags and the annotation
 * editor's captions. The table-driven steps copy from the table they are given, while
 * CopyHelpTagsToMenus reads back what the toolbar buttons hold, so it has to follow
 * ApplyAnnotationTexts. Menu items are written through SetMenuText, which passes over a missing
 * one, and the windows are reached only after InterfaceExists has found an application object. No
 * language is kept here: what shows depends on the table last passed in.
 */
#include "InterfaceTexts.h"

#include <memory>
#include <string>

#include "AnnotationTexts.h"
#include "App.h"
#include "GeneralTexts.h"
#include "MW.h"
#include "MenuItems.h"
#include "UpdateTexts.h"
#include "WAnnotation.h"

namespace InterfaceTexts {

namespace {
// Menus and windows exist once the application object does; before that (and in tests of
// the texts alone) there is nothing to write into.
bool InterfaceExists() { return getAppObject() != nullptr; }

// A null item is skipped here, so the steps below can hand over the result of a menu accessor
// without testing it, whether or not that menu has been built.
void SetMenuText(const std::shared_ptr<MenuItem>& item, const std::string& text) {
  if (item) item->SetText(text);
}

// The first language applied makes the editor, hidden.
void ApplyWAnnotationCaptions(const AnnotationTexts& texts) {
  WAnnotation& w = WAnnotation::Instance();
  w.GBStyle().SetCaption(texts.WAnnotation_GBStyle);
  w.CBBold().SetCaption(texts.WAnnotation_CBBold);
  w.CBItalic().SetCaption(texts.WAnnotation_CBItalic);
  w.CBUnderline().SetCaption(texts.WAnnotation_CBUnderline);
  w.LabelColor().SetText(texts.WAnnotation_LabelColor);
  w.GBJustif().SetCaption(texts.WAnnotation_GBJustif);
  w.RBLeft().SetCaption(texts.WAnnotation_RBLeft);
  w.RBRight().SetCaption(texts.WAnnotation_RBRight);
  w.RBCenter().SetCaption(texts.WAnnotation_RBCenter);
  w.RBJustify().SetCaption(texts.WAnnotation_RBJustify);
  w.LabelCSliderH1().SetText(texts.WAnnotation_LabelCSliderH1);
}
}  // namespace

void ApplyLanguageIndependentTexts() {}

void ApplyGeneralTexts(const GeneralTexts& texts) {
  SetMenuText(FichierMenu(), texts.FichierMenu);
  SetMenuText(FilePrtOptions(), texts.FilePrtOptions);
  SetMenuText(MenuRecent(), texts.MenuRecent);
  SetMenuText(EditMenu(), texts.EditMenu);
  SetMenuText(EditUndo(), texts.EditUndo);
  SetMenuText(EditCut(), texts.EditCut);
  SetMenuText(EditCopy(), texts.EditCopy);
  SetMenuText(EditPaste(), texts.EditPaste);
  SetMenuText(EditEffacer(), texts.EditEffacer);
  SetMenuText(EditSelectAll(), texts.EditSelectAll);
  SetMenuText(AideMenu(), texts.AideMenu);
  SetMenuText(MenuTools(), texts.MenuTools);
  SetMenuText(MenuShowHideTools(), texts.MenuShowHideTools);
  SetMenuText(AidePreferences(), texts.AidePreferences);
  SetMenuText(AideHelp(), texts.AideHelp);
  // The About item is the one text here that is composed, not copied from a field, because it
  // contains the product name.
  SetMenuText(AideApropos(), AboutMenuText(texts));
}

void ApplyPrefsDlgButtons() {}

void ApplyRecentFilesTexts() {}

void ApplyUpdateTexts(const UpdateTexts& texts) { SetMenuText(MenuCheckUpdate(), texts.MenuCheckUpdate); }

void ApplyAnnotationTexts(const AnnotationTexts& texts) {
  SetMenuText(MenuPrint(), texts.MenuPrint);
  SetMenuText(MenuOpen(), texts.MenuOpen);
  SetMenuText(MenuSavePicture(), texts.MenuSavePicture);
  SetMenuText(MenuGereFont(), texts.MenuGereFont);
  SetMenuText(MenuGereStyle(), texts.MenuGereStyle);
  SetMenuText(MenuGereLayers(), texts.MenuGereLayers);
  // The six menu items above need no such test, as SetMenuText checks them one by one. The return
  // has to come before MW::Instance(), so that the main window is not asked for while there is no
  // application object.
  if (!InterfaceExists()) return;
  MW& w = MW::Instance();
  w.BBNew.SetHelpTag(texts.MW_BBNew_HelpTag);
  w.BBBackground.SetHelpTag(texts.MW_BBBackground_HelpTag);
  w.BBHasChanged.SetHelpTag(texts.MW_BBHasChanged_HelpTag);
  w.BBHelp.SetHelpTag(texts.MW_BBHelp_HelpTag);
  w.BBOpen.SetHelpTag(texts.MW_BBOpen_HelpTag);
  w.BBPrefs.SetHelpTag(texts.MW_BBPrefs_HelpTag);
  w.BBPrint.SetHelpTag(texts.MW_BBPrint_HelpTag);
  w.BBRecents.SetHelpTag(texts.MW_BBRecents_HelpTag);
  w.BBSave.SetHelpTag(texts.MW_BBSave_HelpTag);
  w.BBSaveAs.SetHelpTag(texts.MW_BBSaveAs_HelpTag);
  w.BBUpdate.SetHelpTag(texts.MW_BBUpdate_HelpTag);
  w.CBgk.SetHelpTag(texts.MW_CBgk_HelpTag);
  // Kept behind the same test as the toolbar, because reaching the editor through its Instance can
  // create a window.
  ApplyWAnnotationCaptions(texts);
}

// Takes the tags from the buttons and not from a table, so the four menu items and their buttons
// show the same words. Run before ApplyAnnotationTexts, it would copy the tags of the language
// applied before.
void CopyHelpTagsToMenus() {
  if (!InterfaceExists()) return;
  MW& w = MW::Instance();
  SetMenuText(MenuNew(), w.BBNew.HelpTag());
  SetMenuText(MenuSetBackGround(), w.BBBackground.HelpTag());
  SetMenuText(MenuSave(), w.BBSave.HelpTag());
  SetMenuText(MenuSaveAs(), w.BBSaveAs.HelpTag());
}

void ShowStartScreen() {
  // A dynamic_cast of a null pointer gives null, so this one test covers both a missing
  // application object and one that is not an App.
  if (auto* app = dynamic_cast<App*>(getAppObject())) app->ShowStartScreen();
}

}  // namespace InterfaceTexts
