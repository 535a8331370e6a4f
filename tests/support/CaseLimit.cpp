#include "CaseLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {
// What the signal handler says: written before the alarm is set, read only by the handler.
char said[1024];
std::size_t saidLength = 0;

void SayAndEnd(int) {
  (void)!write(STDERR_FILENO, said, saidLength);
  _exit(EXIT_FAILURE);
}

// An alarm rather than a thread that watches: nothing runs beside the cases, and a child the
// tests start (fork or spawn) does not inherit it.
class CaseAlarm : public ::testing::EmptyTestEventListener {
public:
  explicit CaseAlarm(std::chrono::seconds limit) : limit_(limit) {
    struct sigaction action {};
    action.sa_handler = SayAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGALRM, &action, nullptr);
  }

  void OnTestSuiteStart(const ::testing::TestSuite& suite) override { Arm(std::string("the set-up of ") + suite.name()); }
  void OnTestStart(const ::testing::TestInfo& test) override {
    Arm(std::string("the case ") + test.test_suite_name() + "." + test.name());
  }
  // Covers the suite's tear-down, or the next case's start.
  void OnTestEnd(const ::testing::TestInfo& test) override { Arm(std::string("what follows ") + test.test_suite_name() + "." + test.name()); }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { alarm(0); }

private:
  void Arm(const std::string& what) {
    alarm(0);
    const std::string message = "\n" + what + " ran past its limit of " + std::to_string(limit_.count()) +
                                " s (PLUMARO_TEST_SLOWNESS gives a slower machine more)\n";
    saidLength = std::min(message.size(), sizeof said);
    std::memcpy(said, message.data(), saidLength);
    alarm(static_cast<unsigned>(limit_.count()));
  }

  std::chrono::seconds limit_;
};
}  // namespace

void LimitEachCase(std::chrono::seconds limit) {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CaseAlarm(limit));
}
