#pragma once
// The general interface texts of one language: the menus, the preferences dialog, the About
// box, the messages and the splash screen. One const table per language; ZizurBasic.SetLangage
// copies the chosen one into the module's properties, and the menus and windows read their
// captions from it (GeneralTextsFor the language in force) when the language is applied.

#include <cstdint>
#include <string>

struct GeneralTexts {
  // Menus and menu items, by the name of their accessor.
  std::string FichierMenu;
  std::string FilePrtOptions;
  std::string EditMenu;
  std::string EditUndo;
  std::string EditCut;
  std::string EditCopy;
  std::string EditPaste;
  std::string EditEffacer;
  std::string EditSelectAll;
  std::string AideMenu;
  std::string MenuTools;
  std::string MenuShowHideTools;
  std::string AidePreferences;
  std::string AideHelp;
  std::string MenuRecent;

  // Preferences dialog.
  std::string PrefsDlgTitle;
  std::string GBScalingCaption;
  std::string STAskLenghtText;
  std::string InMMUnits;
  std::string InInchesUnits;
  std::string MMUnits;
  std::string InchesUnits;
  std::string AutomaticLangage;
  std::string EnglishLangage;
  std::string FrenchLangage;
  std::string GermanLangage;
  std::string STLangageText;
  std::string STOrientationText;
  std::string CBOrientationPortrait;
  std::string CBOrientationLandscape;
  std::string StrOk;
  std::string StrCancel;

  // About box.
  std::string AboutDlgTitle;
  std::string STVersionText;
  std::string STLocalIPText;
  std::string STUpdateText;
  std::string AboutDlg_STemailTo;
  std::string AboutStr;

  // Messages, the save-changes question and the splash screen.
  std::string Warning;
  std::string StrError;
  std::string StrFile;
  std::string ReadFileError;
  std::string WriteFileError;
  std::string StrDestDoesNotExistError;
  std::string StrFileNotFound;
  std::string StrAccessDenied;
  std::string StrNotEnoughMemory;
  std::string StrFileInUse;
  std::string StrInvalidName;
  std::string StrIOError;
  std::string UnKnownError;
  std::string StrVeryBadError;
  std::string UnableToOpenFile;
  std::string StrNoProgramToOpen;
  std::string StrPrintNotStarted;
  std::string LookFileOnTheWeb;
  std::string LastWarningBeforeLiving;
  std::string StrNoSaveWarning;
  std::string StrSave;
  std::string StrNoSave;
  std::string StrWelcome;
  std::string StrToStart;

  // Texts the module keeps per language although no window shows them.
  std::string StrYes;
  std::string StrNo;
  std::string StrAbort;
  std::string StrRetry;
  std::string StrIgnore;
  std::string StrEditNumMax;
  std::string StrEditNumMin;
  std::string StrFonte;
  std::string StrNoHelp;
  std::string ToolsTitle;

  // The language's part of the help document's file name.
  std::string HelpLanguageFile;
};

extern const GeneralTexts EnglishGeneralTexts;
extern const GeneralTexts FrenchGeneralTexts;
extern const GeneralTexts GermanGeneralTexts;

// The table of interface language 0, 1 or 2; nullptr for any other index.
const GeneralTexts* GeneralTextsFor(std::int32_t langage);

// The About menu item's text: the About box's title start, the product name and "...".
std::string AboutMenuText(const GeneralTexts& texts);

// Values that are the same in every language. The maker's site (without a trailing "/"), mail
// address (without "mailto:") and contact name are the build's (PLUMARO_SITE_ADDRESS,
// PLUMARO_MAIL_ADDRESS, PLUMARO_CONTACT_NAME); empty when the build names none, and then
// nothing links to them.
namespace MakerTexts {
inline const std::string ProductName = "Plumaro";
extern std::string SiteAddress;
extern std::string MailAddress;
extern std::string ContactName;
inline const std::string CopyrightLine = "Copyright © 2011-2012 Tesselwick. All rights reserved.";
inline const std::string HelpFileBase = "MacHelp";
}  // namespace MakerTexts
