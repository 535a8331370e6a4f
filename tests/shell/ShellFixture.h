#pragma once
// A started program inside the test process: the start-up ran once for the whole executable
// (the main window lives as long as the process), and each test gets a fresh application
// object, an empty temporary configuration folder and the test clock for timers.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <string>

class App;
class PushButton;
class Window;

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
  // Runs open, which shows dialog modally; once the dialog is in front, as a person would wait
  // for, whileOpen acts in it, then close is pressed (ModalSteps). Fails the test when the
  // dialog did not show or is still shown after.
  static void RunModal(Window& dialog, const std::function<void()>& open, const std::function<void()>& whileOpen,
                       PushButton& close);

  QTemporaryDir temp;
};
