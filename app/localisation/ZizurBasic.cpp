/*
 * Applies the interface language to the program's shared texts and splits absolute paths into
 * folder, name and extension. SetLangage looks up the general table for Langage, resets the values
 * common to all languages, copies the language's texts over them, then has the update and
 * annotation modules do the same for theirs. The listeners run last, so that they find every text
 * already changed. The results are kept in the module's global variables, which windows and other
 * modules read directly.
 */
#include "ZizurBasic.h"

#include "AnnotateLangage.h"
#include "GeneralTexts.h"
#include "LangageListener.h"
#include "SparkleModule.h"
#include "StringFunctions.h"

namespace ZizurBasic {

namespace {

// The addresses built on the maker's site; none when the build names no site.
std::string OnSite(const std::string& path) {
  return MakerTexts::SiteAddress.empty() ? std::string() : MakerTexts::SiteAddress + path;
}

// The help file names are rebuilt from these bases at every call, so applying a language
// twice never doubles them.
void SetLanguageIndependentValues() {
  // With no mail address the link stays wholly empty instead of becoming a bare "mailto:", so a
  // test for empty is enough to know there is nothing to link to.
  VornSiteMail = MakerTexts::MailAddress.empty() ? std::string() : "mailto:" + MakerTexts::MailAddress;
  WebFolder = MakerTexts::ProductName;
  HelpFileName = MakerTexts::HelpFileBase;
  // With the product name "Plumaro" this is "/Contents/Plumaro/". The leading slash is needed
  // because the site address ends without one.
  const std::string productFolder = "/Contents/" + WebFolder + "/";
  URLHelpFileName = OnSite(productFolder + MakerTexts::HelpFileBase);
  SparkleModule::StrUrlBase = OnSite(productFolder);
  VornSiteURL = OnSite("/index.html");
  STCopyrightText = MakerTexts::CopyrightLine;
}

void AssignLanguageTexts(const GeneralTexts& texts) {
  PrefsDlgTitle = texts.PrefsDlgTitle;
  GBScalingCaption = texts.GBScalingCaption;
  STAskLenghtText = texts.STAskLenghtText;
  InMMUnits = texts.InMMUnits;
  InInchesUnits = texts.InInchesUnits;
  EnglishLangage = texts.EnglishLangage;
  FrenchLangage = texts.FrenchLangage;
  STLangageText = texts.STLangageText;
  AboutDlgTitle = texts.AboutDlgTitle;
  STVersionText = texts.STVersionText;
  MMUnits = texts.MMUnits;
  InchesUnits = texts.InchesUnits;
  STLocalIPText = texts.STLocalIPText;
  STUpdateText = texts.STUpdateText;
  STOrientationText = texts.STOrientationText;
  CBOrientationLandscape = texts.CBOrientationLandscape;
  CBOrientationPortrait = texts.CBOrientationPortrait;
  // Appends to the base, so SetLanguageIndependentValues must have run just before: "MacHelp"
  // becomes "MacHelpPlumaro" followed by the language's part.
  HelpFileName += MakerTexts::ProductName + texts.HelpLanguageFile;
  UnableToOpenFile = texts.UnableToOpenFile;
  StrNoProgramToOpen = texts.StrNoProgramToOpen;
  StrPrintNotStarted = texts.StrPrintNotStarted;
  AboutStr = texts.AboutStr;
  StrDestDoesNotExistError = texts.StrDestDoesNotExistError;
  StrFileNotFound = texts.StrFileNotFound;
  StrAccessDenied = texts.StrAccessDenied;
  StrNotEnoughMemory = texts.StrNotEnoughMemory;
  StrFileInUse = texts.StrFileInUse;
  StrInvalidName = texts.StrInvalidName;
  Warning = texts.Warning;
  ReadFileError = texts.ReadFileError;
  WriteFileError = texts.WriteFileError;
  StrOk = texts.StrOk;
  StrCancel = texts.StrCancel;
  StrYes = texts.StrYes;
  StrNo = texts.StrNo;
  StrAbort = texts.StrAbort;
  StrRetry = texts.StrRetry;
  StrIgnore = texts.StrIgnore;
  LastWarningBeforeLiving = texts.LastWarningBeforeLiving;
  UnKnownError = texts.UnKnownError;
  StrEditNumMax = texts.StrEditNumMax;
  StrEditNumMin = texts.StrEditNumMin;
  StrWelcome = texts.StrWelcome;
  StrToStart = texts.StrToStart;
  GermanLangage = texts.GermanLangage;
  AutomaticLangage = texts.AutomaticLangage;
  // An empty address means the build names no site. Appending to it would leave a file name that
  // looks like an address, so it is kept empty.
  if (!URLHelpFileName.empty()) URLHelpFileName += MakerTexts::ProductName + texts.HelpLanguageFile;
  LookFileOnTheWeb = texts.LookFileOnTheWeb;
  StrSave = texts.StrSave;
  StrNoSave = texts.StrNoSave;
  StrNoSaveWarning = texts.StrNoSaveWarning;
  ToolsTitle = texts.ToolsTitle;
  StrFonte = texts.StrFonte;
  StrNoHelp = texts.StrNoHelp;
  StrIOError = texts.StrIOError;
  StrVeryBadError = texts.StrVeryBadError;
  StrFile = texts.StrFile;
  StrError = texts.StrError;
}

}  // namespace

// The order matters: the first call resets the help names to their bases and the second extends
// them. The other way round, the language's part would be lost.
void SetGeneralTexts(const GeneralTexts& texts) {
  SetLanguageIndependentValues();
  AssignLanguageTexts(texts);
}

// For an index without a table the texts stay as they were, but the help names go back to their
// bases, without product name or language part.
void SetLangage() {
  if (const GeneralTexts* texts = GeneralTextsFor(Langage))
    SetGeneralTexts(*texts);
  else
    SetLanguageIndependentValues();
  PBHeight = 20;
  ProgBarHeight = 20;
  SparkleModule::SetLangageSparkle();
  Annotate::SetLangageAnnoted();
  // Every text is set: the menus and windows take theirs.
  LangageListener::NotifyAll();
}

// Compares the number itself and does not convert it first, so 1.5, NaN or a value too large for
// an integer all give 0.
std::int32_t LangageOrEnglish(double number) {
  if (number == 1) return 1;
  if (number == 2) return 2;
  return 0;
}

std::string GetOSSeparator() {
  return "/";
}

std::string GetExtension(const std::string& path, std::string& name, std::string& parent) {
  // Leaving here also keeps the subtraction below from wrapping round on an empty path.
  if (Len(path) < 2) return "";
  // The dot and the separator are single bytes that never occur inside a multi-byte UTF-8
  // character, so searching bytes finds the same positions as searching characters.
  const std::size_t lastExamined = path.size() - 2;
  // Starting one character before the end leaves out a final dot: "/a/b." has no extension, and
  // its name is "b.".
  const std::size_t dot = path.rfind('.', lastExamined);
  std::string extension;
  std::size_t nameEnd = path.size();
  if (dot != std::string::npos) {
    extension = path.substr(dot + 1);
    nameEnd = dot;
  }
  // When the dot is the first character, as in ".txt", nameEnd is 0 and nameEnd - 1 would wrap to
  // the largest index and search the whole path. The test avoids that, and name and parent come
  // out empty.
  const std::size_t separator = nameEnd == 0 ? std::string::npos : path.rfind(GetOSSeparator(), nameEnd - 1);
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  // For "/docs/plan.qorv" the dot is at 10 and the separator before it at 5, giving "plan",
  // "/docs/" and the extension "qorv". For "/a.b/c" the dot lies in the folder's name, giving "a",
  // "/" and "b/c".
  name = path.substr(nameStart, nameEnd - nameStart);
  parent = path.substr(0, nameStart);
  return extension;
}


}  // namespace ZizurBasic
