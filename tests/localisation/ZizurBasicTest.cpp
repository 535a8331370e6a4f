/*
 * Checks the default texts, the path splitting and the language fallback of ZizurBasic. The texts
 * are static state that applying a language can replace, so an environment copies them before the
 * first test and the text test compares those copies, whatever order the tests run in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ZizurBasic.h"

namespace {
// The module's texts as the program finds them before anything applies a language: taken by
// an environment, which runs before every test of this executable.
struct TextsAtStart : ::testing::Environment {
  void SetUp() override {
    error = ZizurBasic::StrError;
    readError = ZizurBasic::ReadFileError;
    veryBad = ZizurBasic::StrVeryBadError;
    ok = ZizurBasic::StrOk;
    helpFile = ZizurBasic::HelpFileName;
  }
  std::string error, readError, veryBad, ok, helpFile;
};

// Registered during static initialisation, ahead of the test run; GoogleTest owns the object and
// deletes it, so this pointer must not be deleted.
TextsAtStart* const kTextsAtStart =
    static_cast<TextsAtStart*>(::testing::AddGlobalTestEnvironment(new TextsAtStart));
}  // namespace

TEST(ZizurBasic, TextsAreEnglishBeforeAnyLanguageIsApplied) {
  EXPECT_EQ(kTextsAtStart->error, "Error");
  EXPECT_EQ(kTextsAtStart->readError, "Read error.");
  EXPECT_EQ(kTextsAtStart->veryBad, "You are the victim of a near fatal mistake...");
  EXPECT_EQ(kTextsAtStart->ok, "Ok");
  EXPECT_EQ(kTextsAtStart->helpFile, "MacHelpPlumaroEnglish.pdf");
}

// The split is at the last dot of the whole path, even one in a folder name:
// "Disk/Folder.old/readme" gives the extension "old/readme". A trailing dot gives no extension and
// stays in the name.
TEST(ZizurBasic, GetExtensionSplitsSlashSeparatedPaths) {
  const struct {
    const char* path;
    const char* extension;
    const char* name;
    const char* parent;
  } cases[] = {
      {"Disk/Pictures/photo.jpeg", "jpeg", "photo", "Disk/Pictures/"},
      {"Disk/archive.tar.gz", "gz", "archive.tar", "Disk/"},
      {"Disk/Pictures/photo", "", "photo", "Disk/Pictures/"},
      {"Disk/Folder.old/readme", "old/readme", "Folder", "Disk/"},
      {"Disk/name.", "", "name.", "Disk/"},
      {"Disk/.hidden", "hidden", "", "Disk/"},
      {"photo.jpeg", "jpeg", "photo", ""},
      {"ab", "", "ab", ""},
      {"/home/me/Plan é.qorv", "qorv", "Plan é", "/home/me/"},
  };
  for (const auto& c : cases) {
    // The placeholders show that both outputs are written, even when the result is empty.
    std::string name = "?";
    std::string parent = "?";
    EXPECT_EQ(ZizurBasic::GetExtension(c.path, name, parent), c.extension) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(parent, c.parent) << c.path;
  }
}

// Length counts characters, not bytes: "é" takes two bytes in UTF-8 yet is still too short.
TEST(ZizurBasic, GetExtensionOfFewerThanTwoCharactersLeavesNameAndParent) {
  for (const char* path : {"", "x", "é"}) {
    std::string name = "kept name";
    std::string parent = "kept parent";
    EXPECT_EQ(ZizurBasic::GetExtension(path, name, parent), "") << path;
    EXPECT_EQ(name, "kept name") << path;
    EXPECT_EQ(parent, "kept parent") << path;
  }
}

TEST(ZizurBasic, LanguageIndexFromOutsideFallsBackToEnglish) {
  const struct {
    // A double, so that fractions and 2147483648, one above the int32_t maximum, can be tried.
    double number;
    std::int32_t langage;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {1.5, 0}, {2147483648.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZizurBasic::LangageOrEnglish(c.number), c.langage) << c.number;
  }
}
