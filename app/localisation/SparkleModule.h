#pragma once
// The update check's module: for now its localised texts and the routine that applies them.

#include <string>

class TextInputStream;
class TextOutputStream;

namespace SparkleModule {

// Check for a new version at start-up; kept in the preferences file.
inline bool CheckAtStart = false;

// The check-at-start pair of the preferences file: the label "CheckAtStart", then "true" or
// "false". Reading compares as the program compares texts, ignoring letter case ("TRUE" is
// true), and takes any other value as false.
void WriteCheckStartPrefs(TextOutputStream& stream);
void ReadCheckStartPrefs(TextInputStream& stream);

// Messages of the update check and of the update window, empty until the first
// SetLangageSparkle, then those of the language in force.
inline std::string StrSparkleInitError;
inline std::string StrNotWebConnected;
inline std::string StrVersionNumbers;
inline std::string StrBadFormat;
inline std::string StrOr;
inline std::string StrWebPatient;
inline std::string StrTheSearch;
inline std::string StrNotASuccess;
inline std::string StrDescriptionFile;
inline std::string StrWasNotFound;

// The product's folder on the maker's site; set by ZizurBasic.SetLangage.
inline std::string StrUrlBase;

// Applies ZizurBasic.Langage to the update check's texts; another index changes nothing.
void SetLangageSparkle();

}  // namespace SparkleModule
