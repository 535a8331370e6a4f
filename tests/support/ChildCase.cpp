#include "ChildCase.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <utility>

#include <unistd.h>

#include "Patience.h"

namespace {
// Arguments are file paths and numbers: none holds this.
constexpr char kSeparator = '|';
const int kWaitMs = PatienceMs(std::chrono::seconds(24));

class ChildCaseEnvironment : public ::testing::Environment {
public:
  ChildCaseEnvironment(const char* variable, std::function<int(const QStringList&)> run) : variable_(variable), run_(std::move(run)) {}

  void SetUp() override {
    const QString setting = qEnvironmentVariable(variable_);
    if (setting.isEmpty()) return;
    const int code = run_(setting.split(kSeparator));
    std::fflush(nullptr);
    _exit(code);
  }

private:
  const char* variable_;
  std::function<int(const QStringList&)> run_;
};
}  // namespace

bool RegisterChildCase(const char* variable, std::function<int(const QStringList& arguments)> run) {
  ::testing::AddGlobalTestEnvironment(new ChildCaseEnvironment(variable, std::move(run)));
  return true;
}

ChildOutcome RunChildCase(const char* variable, const QStringList& arguments, QProcessEnvironment environment) {
  // Environments are set up only where a test is to run: the child is given the test that
  // started it, whose case ends the child before it runs.
  const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
  environment.insert(variable, arguments.join(kSeparator));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
  ChildOutcome outcome;
  outcome.Finished = child.waitForFinished(kWaitMs);
  outcome.Status = child.exitStatus();
  outcome.Code = child.exitCode();
  outcome.Said = child.readAllStandardError().toStdString();
  return outcome;
}
