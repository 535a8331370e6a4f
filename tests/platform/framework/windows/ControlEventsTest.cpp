#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "CheckBox.h"
#include "GroupBox.h"
#include "PopupMenu.h"
#include "PushButton.h"
#include "RuntimeDispatch.h"
#include "RadioButton.h"
#include "TextArea.h"
#include "TextField.h"
#include "Window.h"

namespace {
// A shown window whose controls take clicks and keys.
class ControlEvents : public ::testing::Test {
protected:
  void SetUp() override {
    window.Show();
    QApplication::processEvents();
  }
  Window window;
};
}  // namespace

TEST_F(ControlEvents, ValuesSetByCodeRaiseNoActionOrChangeButTheUsersChoicesDo) {
  CheckBox& box = window.AddControl<CheckBox>("CBBold");
  PopupMenu& popup = window.AddControl<PopupMenu>("PopUpAnnotationStyle");
  popup.SetTop(40);
  int actions = 0;
  int changes = 0;
  box.Action = [&] { ++actions; };
  popup.Change = [&] { ++changes; };
  for (const char* row : {"Heading", "Default", "Style 1"}) popup.AddRow(row);

  box.SetValue(true);
  popup.SetListIndex(1);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(changes, 0);

  QTest::mouseClick(box.Widget(), Qt::LeftButton);
  QTest::keyClick(popup.Widget(), Qt::Key_Down);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(box.Value());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(popup.ListIndex(), 2);
}

TEST_F(ControlEvents, ARadioButtonsActionComesOnlyForTheOneTheUserSelects) {
  GroupBox& group = window.AddControl<GroupBox>("GBJustif");
  group.SetLeft(20);
  group.SetTop(20);
  group.SetWidth(166);
  group.SetHeight(144);
  std::vector<std::string> heard;
  std::vector<RadioButton*> buttons;
  int top = 49;
  for (const char* name : {"RBLeft", "RBRight", "RBCenter"}) {
    RadioButton& button = window.AddControl<RadioButton>(name, &group);
    button.SetLeft(31);
    button.SetTop(top);
    top += 27;
    button.Action = [&heard, name] { heard.push_back(name); };
    buttons.push_back(&button);
  }
  EXPECT_EQ(buttons[0]->Left(), 31) << "window coordinates inside a group box";
  EXPECT_EQ(buttons[0]->Widget()->x(), 11);

  buttons[0]->SetValue(true);
  EXPECT_TRUE(heard.empty());
  QTest::mouseClick(buttons[1]->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(buttons[1]->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(heard, std::vector<std::string>{"RBRight"});
  EXPECT_FALSE(buttons[0]->Value());

  buttons[1]->SetValue(false);
  EXPECT_FALSE(buttons[1]->Value()) << "code may clear the selected button";
}

TEST_F(ControlEvents, TextChangeRunsForEveryChangeOfTheTextAlsoByCode) {
  TextField& field = window.AddControl<TextField>("EF");
  TextArea& area = window.AddControl<TextArea>("TextAnnotation");
  area.SetTop(40);
  int fieldChanges = 0;
  int areaChanges = 0;
  field.TextChange = [&] { ++fieldChanges; };
  area.TextChange = [&] { ++areaChanges; };

  field.SetText("12");
  area.SetText("Lorem\nipsum");
  area.SetText("Lorem\nipsum");
  EXPECT_EQ(fieldChanges, 1);
  EXPECT_EQ(areaChanges, 1);

  QTest::keyClicks(field.Widget(), "3");
  QTest::keyClicks(area.Widget(), "!");
  EXPECT_EQ(field.Text(), "123");
  EXPECT_EQ(fieldChanges, 2);
  EXPECT_EQ(areaChanges, 2);
}

TEST_F(ControlEvents, AnExceptionInAHandlerReachesTheApplicationAndEventsGoOn) {
  std::vector<std::string> unhandled;
  SetUnhandledExceptionHandler([&](const RuntimeException& e) { unhandled.push_back(e.Message()); });
  PushButton& button = window.AddControl<PushButton>("PBOk");
  int clicks = 0;
  button.Action = [&] {
    ++clicks;
    throw NilObjectException();
  };
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  SetUnhandledExceptionHandler(nullptr);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(unhandled, (std::vector<std::string>{"Nil object", "Nil object"}));
}

TEST_F(ControlEvents, ReturnAndEscapeClickTheDefaultAndCancelButtons) {
  PushButton& ok = window.AddControl<PushButton>("PBOk");
  PushButton& cancel = window.AddControl<PushButton>("PBCancel");
  TextField& field = window.AddControl<TextField>("EF");
  field.SetTop(40);
  ok.SetDefault(true);
  cancel.SetCancel(true);
  std::vector<std::string> pressed;
  ok.Action = [&] { pressed.push_back("ok"); };
  cancel.Action = [&] { pressed.push_back("cancel"); };
  field.SetFocus();
  QTest::keyClick(field.Widget(), Qt::Key_Return);
  QTest::keyClick(field.Widget(), Qt::Key_Escape);
  EXPECT_EQ(pressed, (std::vector<std::string>{"ok", "cancel"}));
}
