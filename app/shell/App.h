#pragma once
// The application object: the program's settings (preferences, screen calibration, page
// geometry), the network information of the About box, the unsaved-changes flag of the open
// document and the product's full name. It answers the framework's application events and
// carries the menu commands' handlers. Made and registered by _NewAppInstance at start-up
// (Startup.h); tests that need it call _NewAppInstance too.

#include <cstdint>
#include <memory>
#include <string>

#include "Application.h"
#include "LangageListener.h"

class FolderItem;
class Picture;
class Window;

class App : public Application {
public:
  // The registered application object; NilObjectException before _NewAppInstance.
  static App& Instance();

  std::string PreferencesFileName;
  int32_t PrefVersion = 1;
  // Screen calibration: the length in millimetres the user measured for a 500-pixel line.
  double Longueur = 0;
  // Millimetres per screen pixel, Longueur / 500.
  double Scale = 0;
  double DefaultLength = 0;
  // 0 millimetres, 1 inches.
  int32_t Unit = 0;
  std::string IPAdress;
  std::string MACAdress;
  std::string SubnetMask;
  bool PrinterExist = false;
  int32_t PrintableHeightInPixels = 0;
  int32_t PrintableWidthInPixels = 0;
  // 1 portrait, 2 landscape.
  int32_t Orientation = 0;
  int32_t VirtualPaperHeightInit_InPixels = 0;
  int32_t VirtualPaperWidthInit_InPixels = 0;
  std::string PrefFile;
  // The open document has unsaved changes.
  bool SomeThingHasChanged = false;
  double HPixelsPerMM = 0;
  double VPixelsPerMM = 0;
  int32_t HorizontalResolution = 0;
  int32_t VerticalResolution = 0;
  std::shared_ptr<FolderItem> PrefsFolder;
  bool Quitter = false;
  bool PreferencesFileInUse = false;
  bool QuitDone = false;
  int32_t MenuBarHeight = 0;
  // "Plumaro  Version 1.0.0 (Build 0)": the main window's title and the splash's second line.
  std::string AppFullName;
  // "1.0.0 (Build 0)": the version as the About box shows it.
  static std::string LongVersion();

  void Event_Open() override;
  bool Event_CancelClose() override;
  bool Event_UnhandledException(const RuntimeException& e) override;
  void Event_OpenDocument(const std::shared_ptr<FolderItem>& f) override;

  // The menu commands, bound by item name (_ApplicationAddMenuHandlers). Each answers the
  // framework whether it handled the command.
  bool _FilePrtOptions_Action();
  bool _AideHelp_Action();
  bool _MenuShowHideTools_Action();
  bool _MenuCheckUpdate_Action();
  bool _MenuOpen_Action();
  bool _MenuNewAnnotation_Action();
  bool _MenuSavePicture_Action();
  bool _MenuPrint_Action();
  bool _MenuNew_Action();
  bool _MenuSetBackGround_Action();
  bool _MenuSave_Action();
  bool _MenuSaveAs_Action();
  bool _MenuGereFont_Action();
  bool _MenuGereStyle_Action();
  bool _MenuGereLayers_Action();
  bool _AidePreferences_Action();
  bool _AideApropos_Action();

  // The preferences command: the dialog seeded with the settings in force; OK stores what it
  // shows and rewrites the preferences file, Cancel puts back the language it switched to.
  void DoPrefs();
  // Takes the Open Recent item out when the list is empty and writes the preferences; no menu
  // item bears its name.
  bool _MenuSuppress_Action();

  // The preferences file: read once at start-up, written whole after every change worth
  // keeping. WritePreferences answers false after a failure it has reported.
  void ReadPreferences();
  bool WritePreferences();
  // The recent documents read from a preferences file at most, far more than anyone keeps: those
  // stored beyond are dropped unread, so that a start-up takes no longer whatever the file holds.
  static constexpr int32_t kMostRecentsRead = 1000;

  // Page geometry for Orientation without a dialog (Printing.cpp).
  void DefaultPrinter();
  // Gives the window a backdrop of its size filled with the centre of the picture.
  void SetBgkPicture(const std::shared_ptr<Picture>& p, Window* w);

  // The save-changes question at quit: true when the user cancelled; otherwise the quit has
  // been requested.
  bool DoClose();
  // The save-changes question before the open document is replaced: false when the user
  // cancelled or the changes could not be saved.
  bool CanWeGo();

  // The current date and time as text: for "LONG" (in any case) the long date, a blank and the
  // long time; for "SHORT" the short date, a blank and the long time; "" for anything else.
  static std::string GetDateTimeStr(const std::string& format);

  void GetNetworkInterface();
  void ShowStartScreen();
  void DoHelp();

  // The message of the item's last file error; true when there was none (or only okCode).
  bool AfficheFileError(const std::shared_ptr<FolderItem>& f);
  bool AfficheFileError(const std::shared_ptr<FolderItem>& f, int32_t okCode);
  void TrouveFileErreur(const std::shared_ptr<FolderItem>& f, int32_t code);
  // Opens a recent document after the save-changes question; a document that has gone is
  // removed from the recent files, the preferences written and the user told.
  void ReadThisFile(const std::shared_ptr<FolderItem>& f);
  // Short of memory before the program has started, the not-enough-memory message in the
  // user's language, naming the first document the program was started with, then the quit
  // with exit code 1: a start-up cut short leaves no window to go on with.
  void QuitShortOfMemoryAtStart();

private:
  // The save-changes question; true when the user may go on (nothing to save, saved, or
  // told not to save).
  bool ChangesMayBeLost();
  // Event_Open's steps, in order.
  void OpenSequence();
  void PlaceMainWindow();
  void FitPreferencesDialog();
  void FindPreferencesFile();
  void ShowSplashScreen();
  void ReadPreferencesFrom(const std::shared_ptr<FolderItem>& file);
  void ReportPreferencesReadError(const std::shared_ptr<FolderItem>& f);
  void CentreStartScreen();
  // The menus and the start screen in the language in force; run at every SetLangage.
  void ApplyLangage();

  // The open sequence has chosen the interface language (ZizurBasic::Langage); before, the
  // texts are the English ones whatever the user's language.
  bool langageChosen_ = false;
  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
