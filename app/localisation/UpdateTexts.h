#pragma once
// The update check's texts of one language: its messages, the Check for update menu item,
// the preferences dialog's check box and the captions of the update and event-log windows.
// One const table per language; SparkleModule.SetLangageSparkle applies the chosen one.

#include <cstdint>
#include <string>

struct UpdateTexts {
  std::string StrSparkleInitError;
  std::string MenuCheckUpdate;
  std::string PrefsDlg_CBUpdAtStart;
  std::string StrNotWebConnected;
  std::string UpdateDlg_Title;
  std::string UpdateDlg_PBOk;
  std::string UpdateDlg_PBYes;
  std::string UpdateDlg_PBNo;
  std::string UpdateDlg_PBAbort;
  std::string StrVersionNumbers;
  std::string StrBadFormat;
  std::string StrOr;
  std::string WEventLog_Title;
  std::string StrWebPatient;
  std::string StrTheSearch;
  std::string StrNotASuccess;
  std::string StrDescriptionFile;
  std::string StrWasNotFound;
};

extern const UpdateTexts EnglishUpdateTexts;
extern const UpdateTexts FrenchUpdateTexts;
extern const UpdateTexts GermanUpdateTexts;

// The table of interface language 0, 1 or 2; nullptr for any other index.
const UpdateTexts* UpdateTextsFor(std::int32_t langage);
