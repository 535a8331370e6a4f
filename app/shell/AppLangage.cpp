// The application's part of applying a language: the menus of its menu bar, the start screen
// and the texts of Qt's own dialogs. The windows apply their own captions.

#include "App.h"

#include <memory>
#include <string>

#include "AnnotationTexts.h"
#include "GeneralTexts.h"
#include "MenuItems.h"
#include "ModMenuRecents.h"
#include "QtOwnTexts.h"
#include "UpdateTexts.h"
#include "ZizurBasic.h"

namespace {
// An item may be missing: the Open Recent item while the recent-files list is empty.
void SetMenuText(const std::shared_ptr<MenuItem>& item, const std::string& text) {
  if (item) item->SetTextWithMnemonic(text);
}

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
  SetMenuText(AideApropos(), AboutMenuText(texts));
}

// The document commands; New, Set background, Save and Save As read as their toolbar buttons'
// help tags.
void ApplyAnnotationTexts(const AnnotationTexts& texts) {
  SetMenuText(MenuPrint(), texts.MenuPrint);
  SetMenuText(MenuOpen(), texts.MenuOpen);
  SetMenuText(MenuSavePicture(), texts.MenuSavePicture);
  SetMenuText(MenuGereFont(), texts.MenuGereFont);
  SetMenuText(MenuGereStyle(), texts.MenuGereStyle);
  SetMenuText(MenuGereLayers(), texts.MenuGereLayers);
  SetMenuText(MenuNew(), texts.MW_BBNew_HelpTag);
  SetMenuText(MenuSetBackGround(), texts.MW_BBBackground_HelpTag);
  SetMenuText(MenuSave(), texts.MW_BBSave_HelpTag);
  SetMenuText(MenuSaveAs(), texts.MW_BBSaveAs_HelpTag);
}

const char* LanguageCode(int32_t langage) {
  switch (langage) {
    case 1: return "fr";
    case 2: return "de";
    default: return "en";
  }
}
}  // namespace

void App::ApplyLangage() {
  const int32_t langage = ZizurBasic::Langage;
  if (const GeneralTexts* texts = GeneralTextsFor(langage)) ApplyGeneralTexts(*texts);
  if (const UpdateTexts* texts = UpdateTextsFor(langage)) SetMenuText(MenuCheckUpdate(), texts->MenuCheckUpdate);
  if (const AnnotationTexts* texts = AnnotationTextsFor(langage)) ApplyAnnotationTexts(*texts);
  ModMenuRecents::SetLangageRecent();
  UseQtOwnTextsIn(LanguageCode(langage));
  ShowStartScreen();
}
