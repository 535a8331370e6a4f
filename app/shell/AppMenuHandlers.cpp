/*
 * Turns menu commands into calls on whatever does the work, mostly the main window, and tells the
 * framework whether the command was handled. The handlers pass on no result from the calls they
 * make.
 */
#include "App.h"

#include "AboutDlg.h"
#include "MW.h"
#include "ModMenuRecents.h"
#include "SparkleModuleChecks.h"

bool App::_AideHelp_Action() {
  DoHelp();
  return true;
}

// The item is hidden from start-up on.
bool App::_MenuShowHideTools_Action() { return false; }

bool App::_MenuCheckUpdate_Action() {
  SparkleModule::VerifieMiseAJour();
  return true;
}

bool App::_MenuOpen_Action() {
  MW::Instance().DoOpen();
  return true;
}

bool App::_MenuSavePicture_Action() {
  MW::Instance().DoSavePictureAs();
  return true;
}

bool App::_MenuNewAnnotation_Action() {
  MW::Instance().DoNewAnnotation();
  return true;
}

bool App::_MenuNew_Action() {
  MW::Instance().DoNew();
  return true;
}

bool App::_MenuSetBackGround_Action() {
  MW::Instance().DoSetBackGround();
  return true;
}

bool App::_MenuSave_Action() {
  MW::Instance().DoSave();
  // True even when the save was cancelled or failed; that shows only in SomeThingHasChanged
  // staying set.
  return true;
}

bool App::_MenuSuppress_Action() {
  ModMenuRecents::InitRecents(ModMenuRecents::MenuRecentIndex);
  // Written after InitRecents so that the file holds the state it leaves; a failure has already
  // been reported by WritePreferences, so its result is dropped.
  WritePreferences();
  MW::Instance().UpdateMenus();
  return true;
}

bool App::_MenuSaveAs_Action() {
  MW::Instance().DoSaveAs();
  return true;
}

bool App::_AidePreferences_Action() {
  DoPrefs();
  return true;
}

bool App::_AideApropos_Action() {
  AboutDlg& about = AboutDlg::Instance();
  // Copied at each showing, so that an address renewed by GetNetworkInterface since start-up
  // appears.
  about.LongVersion = LongVersion();
  about.IPAdress = IPAdress;
  // As its activation does, also where the window manager does not activate it.
  about.Init();
  about.ShowModal();
  return false;
}

bool App::_MenuGereFont_Action() {
  MW::Instance().DoGereFont();
  return true;
}

bool App::_MenuGereStyle_Action() {
  MW::Instance().DoGereStyle();
  return true;
}

bool App::_MenuGereLayers_Action() {
  MW::Instance().DoGereLayers();
  return true;
}
