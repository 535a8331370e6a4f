#pragma once
// The module of the general localised texts, the interface language and a few values that
// several windows share, with the path helpers used wherever a file's type is decided from
// its absolute path.

#include <cstdint>
#include <string>

struct GeneralTexts;

namespace ZizurBasic {

// Interface language: 0 English, 1 French, 2 German.
inline std::int32_t Langage = 0;

// The localised texts: English from the program's start (so that a message shown before a
// language is applied is never blank), then those of the last language applied.
inline std::string PrefsDlgTitle;
inline std::string GBScalingCaption;
inline std::string STAskLenghtText;
inline std::string InMMUnits;
inline std::string InInchesUnits;
inline std::string EnglishLangage;
inline std::string FrenchLangage;
inline std::string STLangageText;
inline std::string STCopyrightText;
inline std::string AboutDlgTitle;
inline std::string STVersionText;
inline std::string MMUnits;
inline std::string InchesUnits;
inline std::string STLocalIPText;
inline std::string STUpdateText;
inline std::string STOrientationText;
inline std::string CBOrientationLandscape;
inline std::string CBOrientationPortrait;
inline std::string HelpFileName;
inline std::string UnableToOpenFile;
// Followed by the file's name: the file is there, but no program the desktop knows opens it.
inline std::string StrNoProgramToOpen;
// Followed by the printer's name or the file printed into.
inline std::string StrPrintNotStarted;
inline std::string AboutStr;
inline std::string StrDestDoesNotExistError;
inline std::string StrFileNotFound;
inline std::string StrAccessDenied;
inline std::string StrNotEnoughMemory;
inline std::string StrFileInUse;
inline std::string StrInvalidName;
inline std::string Warning;
inline std::string ReadFileError;
inline std::string WriteFileError;
inline std::string StrOk;
inline std::string StrCancel;
inline std::string StrYes;
inline std::string StrNo;
inline std::string StrAbort;
inline std::string StrRetry;
inline std::string StrIgnore;
inline std::string LastWarningBeforeLiving;
inline std::string UnKnownError;
inline std::string StrEditNumMax;
inline std::string StrEditNumMin;
inline std::string StrWelcome;
inline std::string StrToStart;
inline std::string VornSiteURL;
inline std::string GermanLangage;
inline std::string AutomaticLangage;
inline std::string URLHelpFileName;
inline std::string LookFileOnTheWeb;
inline std::string VornSiteMail;
inline std::string StrSave;
inline std::string StrNoSave;
inline std::string StrNoSaveWarning;
inline std::string ToolsTitle;
inline std::string StrFonte;
inline std::string WebFolder;
inline std::string StrNoHelp;
inline std::string StrIOError;
inline std::string StrVeryBadError;
inline std::string StrFile;
inline std::string StrError;

// Heights that windows give their push buttons and the font popup; set by every SetLangage.
inline std::int32_t PBHeight = 0;
inline std::int32_t ProgBarHeight = 0;

// The answer codes of the framework's message box.
inline constexpr std::int32_t OKPressed = 1;
inline constexpr std::int32_t CancelPressed = 2;
inline constexpr std::int32_t AbortPressed = 3;
inline constexpr std::int32_t RetryPressed = 4;
inline constexpr std::int32_t IgnorePressed = 5;
inline constexpr std::int32_t YesPressed = 6;
inline constexpr std::int32_t NoPressed = 7;

// Whether the preferences dialog shows its screen-calibration controls.
inline bool PaperScaling = false;

// The main window's geometry as placed at start-up.
inline std::int32_t MWTop = 0;
inline std::int32_t MWLeft = 0;
inline std::int32_t MWWidth = 0;
inline std::int32_t MWHeight = 0;

// Applies Langage to every text property of the localisation (this module's, the update
// check's and the annotation side's), then runs every LangageListener, through which the menus
// and windows take their captions. An index other than 0, 1 or 2 changes no per-language text;
// the language-independent values are set all the same.
void SetLangage();

// Sets the module's texts from one language's table, with the values that are the same in every
// language; SetLangage does it for the language in force.
void SetGeneralTexts(const GeneralTexts& texts);

// A language index that enters from outside (the system, the preferences file) as a number:
// 1 or 2 stay French or German, anything else becomes English, so the interface is never
// left without texts.
std::int32_t LangageOrEnglish(double number);

// The separator of absolute paths on this platform.
std::string GetOSSeparator();

// The extension of an absolute path (the text after its last dot, the last character not
// counted), with the file name without extension in name and the folder part, its final
// separator included, in parent. A path of fewer than two characters gives "" and leaves
// name and parent unchanged. The dot search crosses separators, so a dot in a folder name
// gives an "extension" holding a separator, which never equals a real one.
std::string GetExtension(const std::string& path, std::string& name, std::string& parent);

}  // namespace ZizurBasic
