// The save-changes question at quit and before a document is replaced, with every answer.

#include <filesystem>

#include "Annotate.h"
#include "App.h"
#include "MainMenuBar.h"
#include "MenuItems.h"
#include "Picture.h"
#include "QuitMenuItem.h"
#include "Startup.h"
#include "ScriptedServices.h"
#include "ShellFixture.h"

namespace {
using Quitting = ShellFixture;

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
