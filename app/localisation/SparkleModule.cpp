/*
 * Copies the update check's messages from the table of the language in force into the module's
 * variables, and writes and reads the check-at-start preference as two lines of a stream.
 */
#include "SparkleModule.h"

#include "StringFunctions.h"
#include "TextInputStream.h"
#include "TextOutputStream.h"
#include "UpdateTexts.h"
#include "ZizurBasic.h"

namespace SparkleModule {

void SetLangageSparkle() {
  const UpdateTexts* texts = UpdateTextsFor(ZizurBasic::Langage);
  if (!texts) return;
  StrSparkleInitError = texts->StrSparkleInitError;
  StrNotWebConnected = texts->StrNotWebConnected;
  StrVersionNumbers = texts->StrVersionNumbers;
  StrBadFormat = texts->StrBadFormat;
  StrOr = texts->StrOr;
  StrWebPatient = texts->StrWebPatient;
  StrTheSearch = texts->StrTheSearch;
  StrNotASuccess = texts->StrNotASuccess;
  StrDescriptionFile = texts->StrDescriptionFile;
  StrWasNotFound = texts->StrWasNotFound;
}

void WriteCheckStartPrefs(TextOutputStream& stream) {
  stream.WriteLine("CheckAtStart");
  stream.WriteLine(CheckAtStart ? "true" : "false");
}

void ReadCheckStartPrefs(TextInputStream& stream) {
  // This line is the label that WriteCheckStartPrefs puts first; it is read only to move on to the
  // value, so both routines must keep the same order.
  stream.ReadLine();
  CheckAtStart = TextEquals(stream.ReadLine(), "true");
}

}  // namespace SparkleModule
