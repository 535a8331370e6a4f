// The check-at-start pair of the preferences file, read as the program reads texts.

#include <gtest/gtest.h>

#include <QBuffer>
#include <memory>

#include "SparkleModule.h"
#include "TextInputStream.h"

// Only the word true, in any letter case, turns the check on; an empty line, "yes", "1" and the
// longer "truer" all turn it off.
TEST(SparkleModule, ReadsTheCheckAtStartValueIgnoringLetterCase) {
  struct Case {
    const char* value;
    bool checks;
  } cases[] = {
      {"true", true}, {"TRUE", true}, {"True", true}, {"false", false}, {"FALSE", false},
      {"", false},    {"yes", false}, {"1", false},   {"truer", false},
  };
  for (const Case& c : cases) {
    auto lines = std::make_unique<QBuffer>();
    lines->setData(QByteArray("CheckAtStart\n") + c.value + "\n");
    ASSERT_TRUE(lines->open(QIODevice::ReadOnly));
    TextInputStream stream(std::move(lines));
    // Starts from the opposite of the expected value, so a read that leaves the flag untouched
    // fails the case.
    SparkleModule::CheckAtStart = !c.checks;
    SparkleModule::ReadCheckStartPrefs(stream);
    EXPECT_EQ(SparkleModule::CheckAtStart, c.checks) << '"' << c.value << '"';
  }
}
