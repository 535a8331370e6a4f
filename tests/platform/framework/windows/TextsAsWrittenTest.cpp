// Texts that come from documents, names of files and the user, through each control that shows
// one: Qt shows the characters as written, never markup, a mnemonic or a placeholder, and
// reads nothing a text names.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

#include "BevelButton.h"
#include "CheckBox.h"
#include "GroupBox.h"
#include "Label.h"
#include "MenuItem.h"
#include "PushButton.h"
#include "RadioButton.h"
#include "TextsLikeMarkup.h"
#include "Window.h"

namespace {
// The cast is unchecked, so this is only for controls whose widget is a QAbstractButton: here the
// push, bevel, check and radio buttons. It returns Qt's raw text with any mnemonic marks still in
// it, which is why callers pass the result through ShownInCaption.
QString ButtonText(const RectControl& control) { return static_cast<QAbstractButton*>(control.Widget())->text(); }
}  // namespace

TEST(TextsAsWritten, EachControlShowsTheCharactersOfItsText) {
  const TextsLikeMarkup texts;
  Window window;
  Label& label = window.AddControl<Label>("Label1");
  PushButton& push = window.AddControl<PushButton>("PushButton1");
  BevelButton& bevel = window.AddControl<BevelButton>("BevelButton1");
  CheckBox& check = window.AddControl<CheckBox>("CheckBox1");
  RadioButton& radio = window.AddControl<RadioButton>("RadioButton1");
  GroupBox& group = window.AddControl<GroupBox>("GroupBox1");
  // The item joins no menu and no window, so the grab below does not draw it; what Qt would show
  // is read from its action instead.
  const auto item = std::make_shared<MenuItem>();
  // The title is read back through windowHandle(), which is null until the native window exists,
  // so the window has to be shown before the first text is checked.
  window.Show();

  // One row for each spot where a text can appear. The functions capture the controls by
  // reference, so the rows must not outlive them. Comparing both getters with the same input
  // catches a text that is altered on its way to Qt as well as one whose escaping leaks back into
  // the control's own value.
  struct Place {
    const char* what;
    std::function<void(const std::string&)> set;
    std::function<std::string()> shown;  // by Qt
    std::function<std::string()> kept;   // by the control
  };
  const Place places[] = {
      {"a label", [&](const std::string& t) { label.SetText(t); },
       [&] { auto* qt = static_cast<QLabel*>(label.Widget()); return ShownInLabel(qt->text(), qt->textFormat()); },
       [&] { return label.Text(); }},
      {"a push button", [&](const std::string& t) { push.SetCaption(t); }, [&] { return ShownInCaption(ButtonText(push)); },
       [&] { return push.Caption(); }},
      {"a bevel button", [&](const std::string& t) { bevel.SetCaption(t); }, [&] { return ShownInCaption(ButtonText(bevel)); },
       [&] { return bevel.Caption(); }},
      {"a check box", [&](const std::string& t) { check.SetCaption(t); }, [&] { return ShownInCaption(ButtonText(check)); },
       [&] { return check.Caption(); }},
      {"a radio button", [&](const std::string& t) { radio.SetCaption(t); }, [&] { return ShownInCaption(ButtonText(radio)); },
       [&] { return radio.Caption(); }},
      {"a group box", [&](const std::string& t) { group.SetCaption(t); },
       [&] { return ShownInCaption(static_cast<QGroupBox*>(group.Widget())->title()); }, [&] { return group.Caption(); }},
      {"a menu item", [&](const std::string& t) { item->SetText(t); }, [&] { return ShownInCaption(item->QtAction()->text()); },
       [&] { return item->Text(); }},
      {"a window's title", [&](const std::string& t) { window.SetTitle(t); },
       [&] { return window.FrameWidget()->windowHandle()->title().toStdString(); }, [&] { return window.Title(); }},
      {"a help tag", [&](const std::string& t) { label.SetHelpTag(t); }, [&] { return ShownInToolTip(label.Widget()->toolTip()); },
       [&] { return label.HelpTag(); }},
  };
  for (const std::string& text : texts.Texts()) {
    SCOPED_TRACE(text);
    // Every place gets the text before anything is checked, so a single drawing covers them
    // together, and the label carries it as text and as help tag at once.
    for (const Place& place : places) place.set(text);
    window.FrameWidget()->grab();  // laid out and drawn, as the screen would show it
    for (const Place& place : places) {
      EXPECT_EQ(place.shown(), text) << place.what;
      EXPECT_EQ(place.kept(), text) << place.what;
    }
  }
  // Asked last, once the texts have been set, laid out and drawn, because resolving a resource
  // that a text names could happen at any of those steps.
  EXPECT_FALSE(texts.PipeOpened());
}

// A tab would start the column of the item's shortcut; the program's own texts keep their
// mnemonics.
TEST(TextsAsWritten, AMenuItemShowsATabAsABlankAndTheProgramsOwnTextsKeepTheirMnemonic) {
  MenuItem item;
  item.SetText("plan\t2.qorv");
  EXPECT_EQ(item.QtAction()->text().toStdString(), "plan 2.qorv");
  // Only Qt's copy has the tab replaced; the item still returns the text exactly as it was set.
  EXPECT_EQ(item.Text(), "plan\t2.qorv");
  item.SetTextWithMnemonic("&Fichier");
  EXPECT_EQ(ShownInCaption(item.QtAction()->text()), "Fichier");
  // QKeySequence::mnemonic gives Alt and the letter after a single ampersand, and an empty
  // sequence for a doubled one, so this fails if the program's own text is escaped like a
  // document's.
  EXPECT_EQ(QKeySequence::mnemonic(item.QtAction()->text()), QKeySequence(Qt::ALT | Qt::Key_F));
  EXPECT_EQ(item.Text(), "&Fichier");
}
