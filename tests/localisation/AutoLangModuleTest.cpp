/*
 * Checks how the interface language index is picked from a language name: French gives 1, German
 * 2, anything else 0. A fake SystemServices supplies the name, and each test installs nullptr at
 * its end to remove that fake.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "AutoLangModule.h"
#include "SystemServices.h"

namespace {

class FixedLanguage : public SystemServices {
public:
  explicit FixedLanguage(std::string language) : language_(std::move(language)) {}
  std::string SystemLanguage() override { return language_; }

private:
  std::string language_;
};

}  // namespace

TEST(AutoLangModule, SystemLanguageChoosesFrenchGermanOrEnglish) {
  const struct {
    const char* system;
    std::int32_t langage;
  } cases[] = {
      {"fr_FR", 1}, {"fr_CA", 1}, {"de_DE", 2}, {"de_AT", 2}, {"en_US", 0}, {"es_ES", 0}, {"", 0},
  };
  for (const auto& c : cases) {
    SystemServices::Install(std::make_unique<FixedLanguage>(c.system));
    // Start from values no case expects, so the checks prove that the call wrote both.
    AutoLangModule::Automatic = false;
    AutoLangModule::AutoLangage = -5;
    EXPECT_EQ(AutoLangModule::GetAutomaticLangage(), c.langage) << c.system;
    EXPECT_EQ(AutoLangModule::AutoLangage, c.langage) << c.system;
    EXPECT_TRUE(AutoLangModule::Automatic) << c.system;
  }
  SystemServices::Install(nullptr);
}

TEST(AutoLangModule, GivenLanguageIsLookedUpInsteadOfTheSystems) {
  SystemServices::Install(std::make_unique<FixedLanguage>("de_DE"));
  EXPECT_EQ(AutoLangModule::kAutoLangage("fr-BE"), "1");
  // An empty name falls back to the system's language, here German.
  EXPECT_EQ(AutoLangModule::kAutoLangage(""), "2");
  SystemServices::Install(nullptr);
}
