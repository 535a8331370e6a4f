#pragma once
// The automatic choice of the interface language from the system's language.

#include <cstdint>
#include <string>

namespace AutoLangModule {

// True while the interface language follows the system's.
inline bool Automatic = false;
// The index last computed by GetAutomaticLangage.
inline std::int32_t AutoLangage = 0;

// The localised constant: for a language (empty for the system's current one) the decimal
// text of the interface language to use: "1" French, "2" German, "0" for any other.
std::string kAutoLangage(const std::string& language);

// The interface language of the system's language, kept in AutoLangage; sets Automatic.
// The caller assigns the result to ZizurBasic.Langage.
std::int32_t GetAutomaticLangage();

}  // namespace AutoLangModule
