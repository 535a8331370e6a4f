// Version texts of the update check: one number per version, and the update window's
// comparison, both ordering 1.10.0 after 1.9.9 and refusing what is not three numbers.

#include <gtest/gtest.h>

#include "ScriptedServices.h"
#include "SparkleModuleChecks.h"
#include "UpdateDlg.h"
#include "UpdateGlobals.h"
#include "UpdateTexts.h"
#include "ZizurBasic.h"

namespace {
// Runs tables of version texts through the two functions that read them. One turns a text into a
// single number and the other compares two texts directly; both must answer and show a message
// when a text is unusable. A row that expects a message scripts its answer before the call, and
// the script is reset after each row, so the boxes counted belong to that row alone.
void ApplyEnglish() {
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
}
}  // namespace

// The value is first * 1000000 + second * 1000 + third, so 1.10.0 gives 1010000 and sorts after
// 1.9.9 with 1009009. The second and third numbers stop at 999, since 1000 would spill into the
// next place. The first stops at 2146, because 2147.999.999 would not fit in 32 bits.
TEST(GetUpdateVersion, OrdersVersionsAndRefusesOtherTexts) {
  struct Case {
    const char* text;
    int32_t value;  // 0: refused with the message
  } cases[] = {
      {"2.0.5", 2000005},  {"2.0.0", 2000000},   {"1.10.0", 1010000}, {"1.9.9", 1009009},   {"2.0.10", 2000010},
      {"0.0.0", 0},        {"2146.999.999", 2146999999},
      {"2.0", 0},          {"2.0.0.1", 0},        {"1.a.0", 0},        {"2.0.1000", 0},      {"2147.0.0", 0},
      {"", 0},             {"1..2", 0},           {" 1.2.3", 0},       {"-1.2.3", 0},
  };
  for (const Case& c : cases) {
    // 0 is both the refusal and the true value of 0.0.0, so only the message tells the two apart.
    const bool refused = c.value == 0 && std::string(c.text) != "0.0.0";
    if (refused) Script().ExpectMsgBox(MsgBoxAnswer::OK);
    EXPECT_EQ(UpdateGlobals::GetUpdateVersion(c.text), c.value) << c.text;
    const auto boxes = Script().CallsOf("MsgBox");
    if (refused) {
      ASSERT_EQ(boxes.size(), 1u) << c.text;
      EXPECT_EQ(boxes[0].Text, std::string("This version string: ") + c.text + " is not correctly formated");
      EXPECT_EQ(boxes[0].Kind, MsgBoxKind::Information);
      EXPECT_EQ(boxes[0].Title, "");
    } else {
      EXPECT_TRUE(boxes.empty()) << c.text;
    }
    Script().Reset();
  }
  EXPECT_GT(UpdateGlobals::GetUpdateVersion("1.10.0"), UpdateGlobals::GetUpdateVersion("1.9.9"));
  EXPECT_GT(UpdateGlobals::GetUpdateVersion("2.0.10"), UpdateGlobals::GetUpdateVersion("2.0.9"));
}

TEST(IsVersionLessThan, ComparesThreeNumbersAndSaysOnceWhenItCannot) {
  ApplyEnglish();
  UpdateDlg& dlg = UpdateDlg::Instance();
  const std::string badFormat = "Warging ! The version numbers 1.2.3.4 or \"1.2.3.5\" are not well formatted";
  const std::string notFound = "The description file:\n was not found.";
  struct Case {
    const char* first;
    const char* second;
    bool less;
    std::string message;  // shown when it is the first such call of the run
  } cases[] = {
      {"1.2.3", "1.10.0", true, ""},     {"1.10.0", "1.2.3", false, ""},  {"2.0.9", "2.0.10", true, ""},
      {"2.0.10", "2.0.9", false, ""},    {"2.0.5", "2.0.50", true, ""},   {"2.0.50", "2.0.5", false, ""},
      {"2.0.5", "2.0.5", false, ""},     {"1.99.0", "2.0.0", true, ""},   {"1.2.3.4", "1.2.4", true, ""},
      {"1.2.3.4", "1.2.3.5", false, badFormat},
      {"1.2", "404 Not Found", false, notFound},
      {"1.2.x", "1.2.3", false, "Warging ! The version numbers 1.2.x or \"1.2.3\" are not well formatted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " < " + c.second);
    // Both flags outlast a call. Left set, the first would silence the message of each later row;
    // the second starts true so that a message can be seen to clear it.
    dlg.MsgAlreadyPublished = false;
    SparkleModule::AfficheSiUpToDate = true;
    if (!c.message.empty()) Script().ExpectMsgBox(MsgBoxAnswer::OK);
    // A pair that cannot be compared answers false, the same as a version that is not less, so
    // only the message shows the difference.
    EXPECT_EQ(dlg.IsVersionLessThan(c.first, c.second), c.less);
    const auto boxes = Script().CallsOf("MsgBox");
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_TRUE(SparkleModule::AfficheSiUpToDate);
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].Text, c.message);
      EXPECT_FALSE(SparkleModule::AfficheSiUpToDate);
      // Said once a run: the same call again answers the same, silently.
      EXPECT_EQ(dlg.IsVersionLessThan(c.first, c.second), c.less);
      // Only one answer was scripted, and the repeated call must not ask for a second.
      EXPECT_EQ(Script().CallsOf("MsgBox").size(), 1u);
    }
    Script().Reset();
  }
}
