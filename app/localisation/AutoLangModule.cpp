#include "AutoLangModule.h"

#include "NumberText.h"
#include "StringFunctions.h"
#include "SystemServices.h"
#include "ZizurBasic.h"

namespace AutoLangModule {

namespace {

// "fr_FR", "fr-CA", "de_AT.UTF-8" and "de" all name their language by the first part.
std::string LanguagePart(const std::string& locale) {
  return locale.substr(0, locale.find_first_of("_-.@"));
}

}  // namespace

std::string kAutoLangage(const std::string& language) {
  const std::string locale = language.empty() ? SystemServices::Current().SystemLanguage() : language;
  const std::string part = LanguagePart(locale);
  if (TextEquals(part, "fr")) return "1";
  if (TextEquals(part, "de")) return "2";
  return "0";
}

std::int32_t GetAutomaticLangage() {
  AutoLangage = ZizurBasic::LangageOrEnglish(Val(kAutoLangage("")));
  Automatic = true;
  return AutoLangage;
}

}  // namespace AutoLangModule
