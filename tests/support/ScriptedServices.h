#pragma once
// The SystemServices of the tests. A test queues the answers of the dialogs it expects, in
// order; each dialog shown takes the next answer, and every call is recorded for assertions.
// A dialog with no answer queued for it fails the running test at once (and is answered as
// if cancelled) instead of waiting for a person. Answers left unused at the end of a test
// fail it too. The outside world (network, language, opening files) is plain fields.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SystemServices.h"

class ScriptedServices : public SystemServices {
public:
  struct Call {
    std::string Function;  // "MsgBox", "MessageDialog", "OpenDialog", "SaveDialog", "SelectColor",
                           // "PageSetup", "PrintDialog", "Beep", "Launch", "ShowURL"
    std::string Text;      // message, prompt, path or address
    std::string Explanation;
    std::string Title;
    int32_t Kind = 0;  // MsgBox kind, MessageDialog icon
    std::string Filter;
    std::string SuggestedName;
  };

  // whileShown runs as the box is shown, as what a real box's own event loop delivers would
  // (a timer firing behind it).
  ScriptedServices& ExpectMsgBox(int32_t answer, std::function<void()> whileShown = {});
  ScriptedServices& ExpectMessageDialog(MessageDialogChoice choice, std::function<void()> whileShown = {});
  // An empty path cancels.
  ScriptedServices& ExpectOpenDialog(const std::string& path);
  ScriptedServices& ExpectSaveDialog(const std::string& path);
  // No colour cancels.
  ScriptedServices& ExpectSelectColor(std::optional<Color> chosen);
  ScriptedServices& ExpectPageSetup(bool accepted);
  // A nil printer cancels.
  ScriptedServices& ExpectPrintDialog(std::shared_ptr<Graphics> printer);
  // Accepted as the real dialog is: the page of the setup's own printer (PrinterSetup::NewPage).
  ScriptedServices& ExpectPrintDialogToPrint();

  const std::vector<Call>& Calls() const { return calls_; }
  // The calls of one function, in order.
  std::vector<Call> CallsOf(const std::string& function) const;
  // Fails the running test when answers are left unused (the dialogs were never shown), and
  // drops them.
  void VerifyAllAnswersUsed();
  // Forgets answers and calls and puts the fields back to their first values.
  void Reset();

  bool Connected = false;
  std::vector<NetworkInterface> Interfaces;
  std::string Language = "en_US";
  bool LaunchSucceeds = true;

  int32_t MsgBox(const std::string& text, int32_t kind, const std::string& title) override;
  MessageDialogChoice ShowMessageDialog(const MessageDialog& dialog) override;
  std::shared_ptr<FolderItem> OpenFileDialog(const std::string& filter) override;
  std::shared_ptr<FolderItem> SaveFileDialog(const SaveAsDialog& dialog) override;
  bool SelectColor(Color& color, const std::string& prompt) override;
  bool PageSetupDialog(PrinterSetup& setup) override;
  std::shared_ptr<Graphics> OpenPrinterDialog(PrinterSetup& setup) override;
  void Beep() override;
  bool OpenWithDefaultApplication(const std::string& path) override;
  bool ShowURL(const std::string& url) override;
  bool IsConnected() override { return Connected; }
  std::vector<NetworkInterface> NetworkInterfaces() override { return Interfaces; }
  std::string SystemLanguage() override { return Language; }

private:
  struct Answer {
    std::string Function;
    int32_t Code = 0;
    std::string Path;
    std::optional<Color> Chosen;
    std::shared_ptr<Graphics> Printer;
    std::function<void()> WhileShown;
  };

  ScriptedServices& Queue(Answer answer);
  // Records the call and takes its answer; nil (and a test failure) when none is queued for it.
  std::optional<Answer> Take(Call call);

  std::deque<Answer> answers_;
  std::vector<Call> calls_;
};

// The installed scripted service (installed now if another one is).
ScriptedServices& Script();

// Installs the scripted service and a test listener that resets it before each test and
// fails a test that left answers unused. Called once by the tests' main.
void InstallScriptedServices();
