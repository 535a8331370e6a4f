// Menus and windows learn of a new language through listeners that run once every text of the
// language is set.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Annotate.h"
#include "LangageListener.h"
#include "ZizurBasic.h"

namespace {
class LangageListenerTest : public ::testing::Test {
protected:
  // The language is global state, so English is restored for whichever test runs next.
  void TearDown() override {
    ZizurBasic::Langage = 0;
    ZizurBasic::SetLangage();
  }
};
}  // namespace

TEST_F(LangageListenerTest, RunsInOrderAfterEveryTextIsSetAndStopsWhenGone) {
  std::vector<std::string> seen;
  auto first = std::make_unique<LangageListener>([&] { seen.push_back("first " + ZizurBasic::StrFile + " " + Annotate::StrLayer); });
  auto second = std::make_unique<LangageListener>([&] { seen.push_back("second"); });
  ZizurBasic::Langage = 1;
  ZizurBasic::SetLangage();
  // Words from two modules are already French when the first listener runs, so no listener sees a
  // half-switched language.
  EXPECT_EQ(seen, (std::vector<std::string>{"first Fichier Couche", "second"}));

  second.reset();
  seen.clear();
  ZizurBasic::Langage = 0;
  ZizurBasic::SetLangage();
  EXPECT_EQ(seen, (std::vector<std::string>{"first File Layer"}));

  first.reset();
  seen.clear();
  ZizurBasic::SetLangage();
  EXPECT_TRUE(seen.empty());
}

// The list of listeners changes during a pass: one destroyed before its turn is not run, and one
// created during the pass still runs in it.
TEST_F(LangageListenerTest, AListenerMayEndOrMakeAnotherWhileTheyRun) {
  std::unique_ptr<LangageListener> ended;
  std::unique_ptr<LangageListener> made;
  int endedRuns = 0;
  int madeRuns = 0;
  LangageListener first([&] {
    ended.reset();
    // Created once only; a new one on the second pass would destroy the old and blur the count.
    if (!made) made = std::make_unique<LangageListener>([&] { ++madeRuns; });
  });
  ended = std::make_unique<LangageListener>([&] { ++endedRuns; });
  ZizurBasic::SetLangage();
  EXPECT_EQ(endedRuns, 0);
  EXPECT_EQ(madeRuns, 1);
  ZizurBasic::SetLangage();
  EXPECT_EQ(madeRuns, 2);
}
