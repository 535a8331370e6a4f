// The save-changes question at quit and before a document is replaced, with every answer; and
// at the desktop's quit signals, however many come at once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <poll.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Annotate.h"
#include "App.h"
#include "Application.h"
#include "ChildCase.h"
#include "MainMenuBar.h"
#include "MenuItems.h"
#include "Picture.h"
#include "QuitMenuItem.h"
#include "Startup.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"

namespace {
using Quitting = ShellFixture;

// Set in the child: its argument is how many quit signals are sent at once to the started
// program, whose document has changes.
constexpr char kQuitSignalsAtOnce[] = "PLUMARO_TEST_QUIT_SIGNALS_AT_ONCE";

void SendQuitSignals(int count) {
  for (int i = 0; i < count; ++i) std::raise(SIGTERM);
}

// What a real question's own event loop does while it waits for its answer: it takes the quit
// signals sent meanwhile.
void TakeQuitSignalsLikeAModalLoop() {
  pollfd pipe{QuitSignalDescriptor(), POLLIN, 0};
  while (::poll(&pipe, 1, 0) > 0) QCoreApplication::processEvents();
}

// The child's side, a program started as RunFrameworkProgram starts it: the signals are sent
// at once; while the save question is open, one more; the question is cancelled; then one
// more signal, whose question is answered Don't Save. Each question and what became of the
// document after the Cancel go to the standard error.
int AnswerQuitSignals(const QStringList& arguments) {
  const int atOnce = arguments.at(0).toInt();
  std::shared_ptr<TAnnoted> document;
  const auto afterCancel = [&document] {
    App& app = App::Instance();
    std::fprintf(stderr, "after cancel: %s, %s, %s\n", Annotate::Annoted == document ? "same document" : "other document",
                 app.SomeThingHasChanged ? "changed" : "unchanged", app.Quitting() ? "quitting" : "running");
    SendQuitSignals(1);
  };
  Script()
      .ExpectMessageDialog(MessageDialogChoice::Cancel,
                           [&afterCancel] {
                             SendQuitSignals(1);
                             TakeQuitSignalsLikeAModalLoop();
                             QTimer::singleShot(0, afterCancel);
                           })
      .ExpectMessageDialog(MessageDialogChoice::Alternate);
  ListenForQuitSignals();
  QTimer::singleShot(0, [&document, atOnce] {
    document = Annotate::Annoted;
    App::Instance().SomeThingHasChanged = true;
    SendQuitSignals(atOnce);
  });
  const int code = RunProgram(_Startup, {}, _ReleaseAppInstance);
  std::fprintf(stderr, "questions: %zu\n", Script().CallsOf("MessageDialog").size());
  return code;
}

[[maybe_unused]] const bool answerQuitSignalsChild = RegisterChildCase(
    kQuitSignalsAtOnce, [](const QStringList& arguments) { return AnswerQuitSignals(arguments); });

// A pipe holds 65,536 signals unless it was made larger.
TEST(QuitSignals, SentAtOnceOrWhileTheQuestionIsOpenAskOnce) {
  for (const int atOnce : {1, 3, 65536}) {
    SCOPED_TRACE(atOnce);
    QTemporaryDir configuration;
    ASSERT_TRUE(configuration.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", configuration.path());
    const ChildOutcome child = RunChildCase(kQuitSignalsAtOnce, {QString::number(atOnce)}, environment);
    ASSERT_TRUE(child.Finished) << "still running";
    ASSERT_EQ(child.Status, QProcess::NormalExit) << child.Said;
    EXPECT_EQ(child.Code, 0) << child.Said;
    EXPECT_NE(child.Said.find("after cancel: same document, changed, running\n"), std::string::npos) << child.Said;
    EXPECT_NE(child.Said.find("questions: 2\n"), std::string::npos) << child.Said.substr(0, 2000);
  }
}

enum class SaveAnswer { NotAsked, Save, DontSave, Cancel };

struct QuitCase {
  const char* name;
  bool changed;
  SaveAnswer answer;
  // The save dialog's choice after Save: a file name in the temporary folder, a path in a
  // missing folder (the save fails), or empty (the user cancels the dialog).
  std::string saveTo;
  bool quits;
};

TEST_F(Quitting, EachAnswerOfTheSaveQuestion) {
  const QuitCase cases[] = {
      {"no changes", false, SaveAnswer::NotAsked, "", true},
      {"don't save", true, SaveAnswer::DontSave, "", true},
      {"cancel", true, SaveAnswer::Cancel, "", false},
      {"save, dialog cancelled", true, SaveAnswer::Save, "", false},
      {"save, write fails", true, SaveAnswer::Save, "missing/doc.qorv", false},
      {"save", true, SaveAnswer::Save, "doc.qorv", true},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    _NewAppInstance();
    App& app = Start();
    // A document is saved with its background picture.
    Annotate::ppLoaded = std::make_shared<Picture>(8, 8);
    app.SomeThingHasChanged = c.changed;
    if (c.answer == SaveAnswer::Save) Script().ExpectMessageDialog(MessageDialogChoice::Action);
    if (c.answer == SaveAnswer::DontSave) Script().ExpectMessageDialog(MessageDialogChoice::Alternate);
    if (c.answer == SaveAnswer::Cancel) Script().ExpectMessageDialog(MessageDialogChoice::Cancel);
    if (c.answer == SaveAnswer::Save) Script().ExpectSaveDialog(c.saveTo.empty() ? "" : PathInTemp(c.saveTo));
    if (c.saveTo.rfind("missing/", 0) == 0) Script().ExpectMsgBox(MsgBoxAnswer::OK);

    Deref(FindMenuItemAs<QuitMenuItem>(MainMenuBar::Instance(), "FileQuit")).Choose();

    EXPECT_EQ(app.Quitting(), c.quits);
    EXPECT_EQ(app.QuitDone, c.quits);
    EXPECT_EQ(app.Quitter, c.quits);
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_EQ(app.SomeThingHasChanged, c.changed && !c.quits);
    EXPECT_EQ(std::filesystem::exists(PathInTemp("doc.qorv")), c.saveTo == "doc.qorv");
    Script().VerifyAllAnswersUsed();
    Script().Reset();
  }
}

TEST_F(Quitting, ReplacingTheDocumentStopsWhenTheSaveWasCancelled) {
  App& app = Start();
  app.SomeThingHasChanged = true;
  Script().ExpectMessageDialog(MessageDialogChoice::Action).ExpectSaveDialog("");
  EXPECT_FALSE(app.CanWeGo());
  EXPECT_TRUE(app.SomeThingHasChanged);
  EXPECT_FALSE(app.Quitting());
}

TEST_F(Quitting, SaveQuestionSpeaksTheLanguageInForce) {
  App& app = Start();
  app.SomeThingHasChanged = true;
  Script().ExpectMessageDialog(MessageDialogChoice::Alternate);
  EXPECT_TRUE(app.CanWeGo());
  const auto asked = Script().CallsOf("MessageDialog");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Text, "Do you want to save your changes ?");
  EXPECT_EQ(asked[0].Explanation, "If you don't save, your changes will be lost.");
  EXPECT_TRUE(app.SomeThingHasChanged) << "the changes go with the document, when it is replaced";
}

}  // namespace
