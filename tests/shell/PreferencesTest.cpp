// The preferences file: what is written reads back, damaged files are reported once and
// rewritten, and files of the older layout keep their stored language.

#include <filesystem>
#include <iostream>
#include <vector>

#include <unistd.h>

#include "App.h"
#include "AutoLangModule.h"
#include "FileSizeLimit.h"
#include "FolderItem.h"
#include "ModMenuRecents.h"
#include "Screen.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"
#include "SpecialFile.h"
#include "SparkleModule.h"
#include "ZizurBasic.h"

namespace {

// Checks the preferences file from both ends: a test either sets the program's settings and has
// them written, or lays down the file's lines itself, then has App read them and looks at what
// reached App, ZizurBasic, ModMenuRecents, SparkleModule and AutoLangModule. Those settings are
// shared state that outlives a single read, so tests first give them values unlike the ones in the
// file. Message boxes are answered from a script: the answer is queued before the call that shows
// the box, and the recorded calls are examined afterwards. SetUp starts the program, so the
// settings and the file have already been through a start when a test body begins.
class Preferences : public ShellFixture {
protected:
  void SetUp() override {
    ShellFixture::SetUp();
    Start();
  }

  // Every line gets its line end, the last one too, and an empty list makes an empty file, which
  // the damaged-file cases use.
  void WritePreferencesFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    WriteFile(PreferencesPath(), text);
  }

  // The file really has to exist, because a recent document whose file is gone is dropped when the
  // preferences are read.
  std::shared_ptr<FolderItem> NewDocumentFile(const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(PathInTemp(folder));
    const std::string path = PathInTemp(folder + "/" + name);
    WriteFile(path, "document");
    return GetFolderItem(path);
  }

  // A version-3 file as the program writes it, with no recent documents.
  static std::vector<std::string> ValidLines() {
    // Tests edit these lines by index, counted from 0: 3 length, 5 units, 7 language, 9
    // orientation, 11 and 12 window top and left, 14 number of recents, 15 default index, 17 check
    // at start, 18 automatic language. Paths of recent documents go in before index 15 and push
    // everything after them down.
    return {"PrefsVersion", "3", "Ref Length", "140.00000", "Units", "1", "Langage", "1", "Orientation", "2",
            "Old MW position", "20", "0", "NbrRecents", "0", "-1", "CheckAtStart", "true", "0"};
  }
};

TEST_F(Preferences, WrittenValuesReadBack) {
  App& app = App::Instance();
  app.Longueur = 142.5;
  app.Unit = 1;
  app.Orientation = 2;
  ZizurBasic::Langage = 2;
  // Added in the order b, a, but expected back as a, b: the list stands in label order, not in the
  // order of adding.
  ModMenuRecents::AddInRecents(NewDocumentFile("b", "two.qorv"));
  ModMenuRecents::AddInRecents(NewDocumentFile("a", "one.qorv"));
  ModMenuRecents::IndexDefaultRecent = 1;
  SparkleModule::CheckAtStart = true;
  AutoLangModule::Automatic = false;
  ASSERT_TRUE(app.WritePreferences());
  // The line ends on both sides make this match a whole line, so the length must have exactly five
  // decimals.
  EXPECT_NE(Contents(PreferencesPath()).find("\n142.50000\n"), std::string::npos);

  // Each setting now gets a value other than the one written. Without this the checks below would
  // pass on leftovers even if nothing were read.
  app.Longueur = 135;
  app.Unit = 0;
  app.Orientation = 1;
  ZizurBasic::Langage = 0;
  ModMenuRecents::ClearRecents();
  ModMenuRecents::IndexDefaultRecent = -1;
  SparkleModule::CheckAtStart = false;
  AutoLangModule::Automatic = true;
  app.ReadPreferences();

  EXPECT_DOUBLE_EQ(app.Longueur, 142.5);
  // The scale has no line of its own in the file; it is worked out from the length on reading,
  // here 142.5 / 500 = 0.285.
  EXPECT_DOUBLE_EQ(app.Scale, 142.5 / 500);
  EXPECT_EQ(app.Unit, 1);
  EXPECT_EQ(app.Orientation, 2);
  EXPECT_EQ(ZizurBasic::Langage, 2);
  ASSERT_EQ(ModMenuRecents::NbrRecents, 2);
  EXPECT_EQ(ModMenuRecents::RecentPath(0), PathInTemp("a/one.qorv"));
  EXPECT_EQ(ModMenuRecents::RecentPath(1), PathInTemp("b/two.qorv"));
  // The index survives because both documents still exist; a list that loses a row gets -1
  // instead.
  EXPECT_EQ(ModMenuRecents::IndexDefaultRecent, 1);
  EXPECT_TRUE(SparkleModule::CheckAtStart);
  EXPECT_FALSE(AutoLangModule::Automatic);
}

// A disk that fills up while the preferences are written: reported, and the file that was
// there stays as it was.
TEST_F(Preferences, AFullDiskIsReportedAndKeepsTheOldFile) {
  App& app = App::Instance();
  WritePreferencesFile(ValidLines());
  // Taken before the failing write, to compare the file with byte for byte afterwards.
  const std::string before = Contents(PreferencesPath());
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  {
    // The text passes 20 characters within its third line (13 + 2 + 11 = 26 with line ends), so
    // the write cannot finish. The inner block lifts the limit before the test goes on.
    FileSizeLimit full(20);
    EXPECT_FALSE(app.WritePreferences());
  }
  const auto reports = Script().CallsOf("MsgBox");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].Text.find("MacPrefsPlumaro.txt"), std::string::npos) << reports[0].Text;
  EXPECT_EQ(Contents(PreferencesPath()), before);
}

TEST_F(Preferences, LabelsAreNotLookedAt) {
  std::vector<std::string> lines = ValidLines();
  // These are the label lines. The gaps are values: 11 and 12 share the one label at 10, while 15
  // and 18 have no label. Reading therefore goes by position alone.
  for (size_t i : {0u, 2u, 4u, 6u, 8u, 10u, 13u, 16u}) lines[i] = "whatever";
  WritePreferencesFile(lines);
  App::Instance().ReadPreferences();
  EXPECT_DOUBLE_EQ(App::Instance().Longueur, 140);
  EXPECT_EQ(App::Instance().Orientation, 2);
  // This value comes after the recents, so it shows that the reader kept its place through to the
  // later lines.
  EXPECT_TRUE(SparkleModule::CheckAtStart);
}

TEST_F(Preferences, DamagedFileIsReportedOnceAndRewritten) {
  struct Case {
    const char* name;
    size_t line;  // the line replaced, or where the file is cut
    const char* value;  // nullptr cuts the file before that line
    bool unitRead;  // the Units line came before the damage
  };
  const Case cases[] = {
      {"length not positive", 3, "-3", false},
      {"length not a number", 3, "nan", false},
      {"unit out of range", 5, "5", false},
      {"language out of range", 7, "7", true},
      {"orientation not a number", 9, "portrait", true},
      {"more recents than lines", 14, "50", true},
      {"count beyond 32 bits", 14, "1e12", true},
      {"cut after the units", 6, nullptr, true},
      {"empty file", 0, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    App& app = App::Instance();
    app.Longueur = 135;
    // The file says 1, so a unit still at 0 after the read shows that its line was not reached or
    // was refused.
    app.Unit = 0;
    std::vector<std::string> lines = ValidLines();
    if (c.value) lines[c.line] = c.value;
    else lines.resize(c.line);
    WritePreferencesFile(lines);
    Script().ExpectMsgBox(MsgBoxAnswer::OK);

    app.ReadPreferences();

    const auto reports = Script().CallsOf("MsgBox");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Text, "MacPrefsPlumaro.txt. Read error.");
    EXPECT_EQ(reports[0].Title, "Warning !");
    EXPECT_EQ(reports[0].Kind, MsgBoxKind::Caution);
    // Values are applied as they are read, so those ahead of the damage stay in force after the
    // error.
    EXPECT_EQ(app.Unit, c.unitRead ? 1 : 0);
    // This also catches a length of nan, since comparing nan with 0 gives false.
    EXPECT_TRUE(app.Longueur > 0);
    // The rewritten file reads without a message.
    app.ReadPreferences();
    // Calls add up until Reset, so a count still at 1 means the second read showed no box of its
    // own.
    EXPECT_EQ(Script().CallsOf("MsgBox").size(), 1u);
    // Forgets this case's box; otherwise the next case would count two.
    Script().Reset();
  }
}

// A left edge closer to the screen's than the tools palette is wide leaves room for it.
TEST_F(Preferences, WindowPositionIsRecordedOnlyWhenAScreenShowsIt) {
  const Screen main(0);
  struct Case {
    int32_t top, left;
    bool taken;
  };
  // The first position lies inside the main screen, far enough from its left edge to be taken
  // unchanged. The second is far off to the top left, where no screen shows it.
  for (const Case& c : {Case{main.Top + 30, main.Left + 140, true}, Case{-50000, -50000, false}}) {
    // 7 is neither the position in the file nor one from ValidLines (20 and 0), so finding it
    // again means the position was left alone.
    ZizurBasic::MWTop = 7;
    ZizurBasic::MWLeft = 7;
    std::vector<std::string> lines = ValidLines();
    lines[11] = std::to_string(c.top);
    lines[12] = std::to_string(c.left);
    WritePreferencesFile(lines);
    App::Instance().ReadPreferences();
    EXPECT_EQ(ZizurBasic::MWTop, c.taken ? c.top : 7);
    EXPECT_EQ(ZizurBasic::MWLeft, c.taken ? c.left : 7);
  }
}

TEST_F(Preferences, OlderFileKeepsItsStoredLanguage) {
  AutoLangModule::Automatic = true;
  // The older layout has no line for this index, so 4 has to come through the read untouched.
  ModMenuRecents::IndexDefaultRecent = 4;
  // Two lines fewer than version 3: there is no default index after the recents and no
  // automatic-language line at the end, 17 lines instead of 19.
  WritePreferencesFile({"PrefsVersion", "2", "Ref Length", "140.00000", "Units", "0", "Langage", "2", "Orientation",
                        "1", "Old MW position", "20", "0", "NbrRecents", "0", "CheckAtStart", "true"});
  App::Instance().ReadPreferences();
  EXPECT_EQ(ZizurBasic::Langage, 2);
  // Reading an older file turns the automatic choice off. Left on, the system's language could
  // take the place of the stored one.
  EXPECT_FALSE(AutoLangModule::Automatic);
  EXPECT_TRUE(SparkleModule::CheckAtStart);
  EXPECT_EQ(ModMenuRecents::IndexDefaultRecent, 4);
}

TEST_F(Preferences, AutomaticLanguageFollowsTheSystem) {
  // Set before the read, which is when the language is chosen. The file stores 1 and this system
  // language gives 2, so the two cannot be confused.
  Script().Language = "de_DE";
  std::vector<std::string> lines = ValidLines();
  lines[18] = "1";
  WritePreferencesFile(lines);
  App::Instance().ReadPreferences();
  EXPECT_TRUE(AutoLangModule::Automatic);
  EXPECT_EQ(ZizurBasic::Langage, 2);
}

TEST_F(Preferences, RecentDocumentThatIsGoneIsDroppedAndTheIndexCleared) {
  const auto kept = NewDocumentFile("a", "kept.qorv");
  std::vector<std::string> lines = ValidLines();
  lines[14] = "2";
  lines[15] = "1";
  const std::vector<std::string> paths = {kept->AbsolutePath(), PathInTemp("a/gone.qorv")};
  lines.insert(lines.begin() + 15, paths.begin(), paths.end());
  WritePreferencesFile(lines);
  App::Instance().ReadPreferences();
  ASSERT_EQ(ModMenuRecents::NbrRecents, 1);
  EXPECT_EQ(ModMenuRecents::RecentPath(0), kept->AbsolutePath());
  EXPECT_EQ(ModMenuRecents::IndexDefaultRecent, -1);
}

TEST_F(Preferences, OnlyTheFirstRecentDocumentsAreReadAndTheRestOfTheFileStillIs) {
  // Three more than are read, so the reader has surplus paths to step over.
  constexpr int32_t kStored = App::kMostRecentsRead + 3;
  std::vector<std::string> paths;
  for (int32_t i = 0; i < kStored; ++i) {
    // Starting at 10000 gives every name five digits, so label order is also number order. With
    // plain numbers plan10 would come before plan2, and the checks by row would fail.
    const std::string number = std::to_string(10000 + i);
    paths.push_back(NewDocumentFile("docs", "plan" + number + ".qorv")->AbsolutePath());
  }
  std::vector<std::string> lines = ValidLines();
  lines[14] = std::to_string(kStored);
  lines[15] = "2";
  lines.insert(lines.begin() + 15, paths.begin(), paths.end());
  WritePreferencesFile(lines);
  // The file says true on a line after all the paths, so the value changes only if the surplus
  // paths were passed over and not taken for settings.
  SparkleModule::CheckAtStart = false;
  App::Instance().ReadPreferences();
  ASSERT_EQ(ModMenuRecents::NbrRecents, App::kMostRecentsRead);
  EXPECT_EQ(ModMenuRecents::RecentPath(0), paths.front());
  EXPECT_EQ(ModMenuRecents::RecentPath(App::kMostRecentsRead - 1), paths[App::kMostRecentsRead - 1]);
  // Row 2 is among those kept, yet the index is cleared: it was stored for a list that was not
  // read whole.
  EXPECT_EQ(ModMenuRecents::IndexDefaultRecent, -1);
  EXPECT_TRUE(SparkleModule::CheckAtStart);

  // Written back, the list is the one kept, and reads back whole.
  ASSERT_TRUE(App::Instance().WritePreferences());
  // The count written is that of the list in memory, not the larger one the file held before.
  EXPECT_NE(Contents(PreferencesPath()).find("NbrRecents\n" + std::to_string(App::kMostRecentsRead) + "\n"), std::string::npos);
  App::Instance().ReadPreferences();
  EXPECT_EQ(ModMenuRecents::NbrRecents, App::kMostRecentsRead);
  EXPECT_EQ(ModMenuRecents::RecentPath(App::kMostRecentsRead - 1), paths[App::kMostRecentsRead - 1]);
}

TEST_F(Preferences, MissingPreferencesFolderIsReportedAndNothingIsWritten) {
  App& app = App::Instance();
  // The folder is not created, so there is no file to read and no place to write one.
  app.PrefFile = PathInTemp("missing/MacPrefsPlumaro.txt");
  Script().ExpectMsgBox(MsgBoxAnswer::OK);
  app.ReadPreferences();
  // The length keeps the value it had when there is no file to take it from.
  EXPECT_DOUBLE_EQ(app.Longueur, 135);
  EXPECT_FALSE(std::filesystem::exists(app.PrefFile));
}

// Preferences discarded by linking their file to a pipe, a socket or a device: writing them
// leaves that file as it is and says why; at start, a file that cannot be read is said to be,
// then so is the write that would have replaced it.
TEST_F(Preferences, AFileLinkedToAPipeASocketOrADeviceIsLeftAsItIsAndSaidSo) {
  App& app = App::Instance();
  const std::string writeError = "MacPrefsPlumaro.txt\nInvalid name or file already exist.";
  using Kind = SpecialFile::Kind;
  for (const Kind kind : {Kind::Pipe, Kind::Socket, Kind::Device}) {
    SCOPED_TRACE(SpecialFile::Name(kind));
    const SpecialFile special(kind, PathInTemp("discarded"));
    if (!special.Made()) {
      std::cout << "skipped: " << SpecialFile::Name(kind) << " needs the super-user" << std::endl;
      continue;
    }
    // The start may have left a file here, and symlink fails when the name is already taken.
    std::filesystem::remove(PreferencesPath());
    ASSERT_EQ(symlink(PathInTemp("discarded").c_str(), PreferencesPath().c_str()), 0);
    // Drops the calls recorded for the kind before, so that the list compared below belongs to
    // this kind alone.
    Script().Reset();
    Script().ExpectMsgBox(MsgBoxAnswer::OK);
    EXPECT_FALSE(app.WritePreferences());
    std::vector<std::string> expected{writeError};
    // A pipe nobody writes to is read for as long as a pipe may take to be read.
    if (kind != Kind::Pipe) {
      // Two boxes come from one read: first the read error, then the failure of the write that
      // follows it. With the earlier box that makes three in all, against one for the pipe.
      Script().ExpectMsgBox(MsgBoxAnswer::OK).ExpectMsgBox(MsgBoxAnswer::OK);
      app.ReadPreferences();
      expected.push_back("MacPrefsPlumaro.txt. Read error.");
      expected.push_back(writeError);
    }
    std::vector<std::string> told;
    for (const auto& call : Script().CallsOf("MsgBox")) {
      told.push_back(call.Text);
      EXPECT_EQ(call.Kind, MsgBoxKind::Caution);
      EXPECT_EQ(call.Title, "Warning !");
    }
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(special.Intact());
    EXPECT_EQ(special.BytesReceived(), 0u);
    // The link itself must still be there; replacing it by an ordinary file would leave the target
    // intact but lose the user's link.
    EXPECT_TRUE(std::filesystem::is_symlink(PreferencesPath()));
    // This removes the link and not what it points to, as std::filesystem::remove does not follow
    // links.
    std::filesystem::remove(PreferencesPath());
  }
}

}  // namespace
