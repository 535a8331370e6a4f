/*
 * Answers dialogs from a first-in, first-out queue that the Expect methods fill, and logs what was
 * called. Each dialog override goes through Take, which logs the call and hands out the front
 * answer only if it was queued for the same function; otherwise the running test fails and the
 * override returns its fallback. Beeps, launches and addresses are logged without needing an
 * answer. Script() finds or installs the instance, and the listener resets it before a test and
 * checks for leftover answers after it.
 */
#include "ScriptedServices.h"

#include <gtest/gtest.h>

#include <sstream>

#include "FolderItem.h"
#include "MessageDialog.h"
#ifdef PLUMARO_TEST_WIDGETS
#include "PrinterSetup.h"
#endif
#include "SaveAsDialog.h"

namespace {
std::string Describe(const ScriptedServices::Call& call) {
  std::ostringstream out;
  out << call.Function << " \"" << call.Text << "\"";
  if (!call.Explanation.empty()) out << " explanation \"" << call.Explanation << "\"";
  if (!call.Title.empty()) out << " title \"" << call.Title << "\"";
  if (call.Kind != 0) out << " kind " << call.Kind;
  if (!call.Filter.empty()) out << " filter \"" << call.Filter << "\"";
  if (!call.SuggestedName.empty()) out << " name \"" << call.SuggestedName << "\"";
  return out.str();
}

// Script() is looked up again at each event, so when a test has installed another service, the
// scripted one is back in place for the next test.
class ScriptListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Script().Reset(); }
  // GoogleTest calls the end handlers in reverse order of registration, so a failure added here is
  // counted before the default printer reports the test's result.
  void OnTestEnd(const ::testing::TestInfo&) override { Script().VerifyAllAnswersUsed(); }
};
}  // namespace

ScriptedServices& ScriptedServices::Queue(Answer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

ScriptedServices& ScriptedServices::ExpectMsgBox(int32_t answer, std::function<void()> whileShown) {
  return Queue({"MsgBox", answer, {}, {}, {}, std::move(whileShown)});
}

ScriptedServices& ScriptedServices::ExpectMessageDialog(MessageDialogChoice choice, std::function<void()> whileShown) {
  return Queue({"MessageDialog", static_cast<int32_t>(choice), {}, {}, {}, std::move(whileShown)});
}

ScriptedServices& ScriptedServices::ExpectOpenDialog(const std::string& path) { return Queue({"OpenDialog", 0, path, {}, {}, {}}); }

ScriptedServices& ScriptedServices::ExpectSaveDialog(const std::string& path) { return Queue({"SaveDialog", 0, path, {}, {}, {}}); }

ScriptedServices& ScriptedServices::ExpectSelectColor(std::optional<Color> chosen) {
  return Queue({"SelectColor", 0, {}, chosen, {}, {}});
}

// The bool is kept as code 1 or 0, which PageSetupDialog compares with 0.
ScriptedServices& ScriptedServices::ExpectPageSetup(bool accepted) { return Queue({"PageSetup", accepted, {}, {}, {}, {}}); }

ScriptedServices& ScriptedServices::ExpectPrintDialog(std::shared_ptr<Graphics> printer) {
  return Queue({"PrintDialog", 0, {}, {}, std::move(printer), {}});
}

// Code 1 makes OpenPrinterDialog ask the setup it is given for a page, as that setup is not known
// when the answer is queued. Only builds with PLUMARO_TEST_WIDGETS look at the code; in others the
// null printer is returned, which cancels.
ScriptedServices& ScriptedServices::ExpectPrintDialogToPrint() { return Queue({"PrintDialog", 1, {}, {}, nullptr, {}}); }

// Returns copies, so the result does not change when more calls are logged.
std::vector<ScriptedServices::Call> ScriptedServices::CallsOf(const std::string& function) const {
  std::vector<Call> found;
  for (const Call& call : calls_)
    if (call.Function == function) found.push_back(call);
  return found;
}

void ScriptedServices::VerifyAllAnswersUsed() {
  if (answers_.empty()) return;
  ADD_FAILURE() << answers_.size() << " scripted answer(s) never used, the first for " << answers_.front().Function;
  // Dropped once reported, so that they cannot answer a later dialog or be reported again.
  answers_.clear();
}

void ScriptedServices::Reset() {
  answers_.clear();
  calls_.clear();
  Connected = false;
  Interfaces.clear();
  Language = "en_US";
  LaunchSucceeds = true;
}

std::optional<ScriptedServices::Answer> ScriptedServices::Take(Call call) {
  // Logged before the answer is looked for, so Calls() also holds the calls that had none.
  calls_.push_back(call);
  // Order matters across functions: with OpenDialog queued before MsgBox, a message box shown
  // first fails the test even though its answer is in the queue. The front answer stays there for
  // the next call.
  if (answers_.empty() || answers_.front().Function != call.Function) {
    ADD_FAILURE() << "Unscripted " << Describe(call)
                  << (answers_.empty() ? std::string() : " (next answer is for " + answers_.front().Function + ")");
    return std::nullopt;
  }
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

int32_t ScriptedServices::MsgBox(const std::string& text, int32_t kind, const std::string& title) {
  const auto answer = Take({"MsgBox", text, {}, title, kind, {}, {}});
  // Take has already removed this answer, so a dialog shown from within the callback gets the next
  // one in the queue.
  if (answer && answer->WhileShown) answer->WhileShown();
  // Without an answer the base class supplies the result, whereas the other dialogs return a
  // cancelled value of their own.
  return answer ? answer->Code : SystemServices::MsgBox(text, kind, title);
}

MessageDialogChoice ScriptedServices::ShowMessageDialog(const MessageDialog& dialog) {
  const auto answer = Take({"MessageDialog", dialog.Message, dialog.Explanation, dialog.Title, dialog.Icon, {}, {}});
  if (answer && answer->WhileShown) answer->WhileShown();
  return answer ? static_cast<MessageDialogChoice>(answer->Code) : MessageDialogChoice::Cancel;
}

std::shared_ptr<FolderItem> ScriptedServices::OpenFileDialog(const std::string& filter) {
  const auto answer = Take({"OpenDialog", {}, {}, {}, 0, filter, {}});
  return answer ? GetFolderItem(answer->Path) : nullptr;
}

std::shared_ptr<FolderItem> ScriptedServices::SaveFileDialog(const SaveAsDialog& dialog) {
  const auto answer = Take({"SaveDialog", dialog.PromptText, {}, dialog.Title, 0, dialog.Filter, dialog.SuggestedFileName});
  return answer ? GetFolderItem(answer->Path) : nullptr;
}

bool ScriptedServices::SelectColor(Color& color, const std::string& prompt) {
  const auto answer = Take({"SelectColor", prompt, {}, {}, 0, {}, {}});
  // On a cancel, color keeps the value the caller passed in.
  if (!answer || !answer->Chosen) return false;
  color = *answer->Chosen;
  return true;
}

bool ScriptedServices::PageSetupDialog(PrinterSetup&) {
  const auto answer = Take({"PageSetup", {}, {}, {}, 0, {}, {}});
  return answer && answer->Code != 0;
}

std::shared_ptr<Graphics> ScriptedServices::OpenPrinterDialog(PrinterSetup& setup) {
  const auto answer = Take({"PrintDialog", {}, {}, {}, 0, {}, {}});
  if (!answer) return nullptr;
#ifdef PLUMARO_TEST_WIDGETS
  // A scripted acceptance takes precedence over the stored printer, which is null in that case.
  if (answer->Code) return setup.NewPage();
#else
  (void)setup;
#endif
  return answer->Printer;
}

void ScriptedServices::Beep() { calls_.push_back({"Beep", {}, {}, {}, 0, {}, {}}); }

bool ScriptedServices::OpenWithDefaultApplication(const std::string& path) {
  calls_.push_back({"Launch", path, {}, {}, 0, {}, {}});
  return LaunchSucceeds;
}

bool ScriptedServices::ShowURL(const std::string& url) {
  calls_.push_back({"ShowURL", url, {}, {}, 0, {}, {}});
  return true;
}

ScriptedServices& Script() {
  if (auto* scripted = dynamic_cast<ScriptedServices*>(&SystemServices::Current())) return *scripted;
  auto scripted = std::make_unique<ScriptedServices>();
  // The reference is taken before the move, which leaves the local pointer empty while the object
  // stays at its address.
  ScriptedServices& installed = *scripted;
  SystemServices::Install(std::move(scripted));
  return installed;
}

// Installs the service before the tests start. GoogleTest takes ownership of the appended listener
// and deletes it.
void InstallScriptedServices() {
  Script();
  ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptListener);
}
