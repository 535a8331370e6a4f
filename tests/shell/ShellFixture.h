#pragma once
// A started program inside the test process: the start-up ran once for the whole executable
// (the main window lives as long as the process), and each test gets a fresh application
// object, an empty temporary configuration folder and the test clock for timers.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

class App;

class ShellFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // The open sequence of a program start.
  static App& Start();
  std::string PreferencesPath() const;
  std::string PathInTemp(const std::string& name) const;
  static std::string Contents(const std::string& path);
  static void WriteFile(const std::string& path, const std::string& contents);

  QTemporaryDir temp;
};
