/*
 * Sends clicks, keys and other Qt events to the widgets of controls in a shown window, and checks
 * which of the controls' handlers run, how often and with what arguments. The tests also set
 * values by code, to tell what only the user's acts raise from what a change by code raises too.
 * Handlers note their calls in counters or lists local to the test, which are then compared in
 * order. The last test checks instead where a line lies and how it is drawn.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "CheckBox.h"
#include "GroupBox.h"
#include "Label.h"
#include "Line.h"
#include "MenuItem.h"
#include "PopupMenu.h"
#include "PushButton.h"
#include "RuntimeDispatch.h"
#include "RadioButton.h"
#include "TextArea.h"
#include "TextField.h"
#include "Window.h"

namespace {
// A contextual click on the widget; the menu it shows, if any, has its first item chosen.
void ContextualClickChoosingTheFirstItem(QWidget* widget, QPoint at) {
  // Set before the event is sent, since a menu may run its own event loop and keep sendEvent from
  // returning until it closes; the timer then fires within that loop. With no popup open the cast
  // gives null and no key is pressed.
  QTimer::singleShot(0, [] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      // A menu just opened has no item selected: Down goes to the first and Return chooses it.
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    }
  });
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &click);
}

// A shown window whose controls take clicks and keys.
class ControlEvents : public ::testing::Test {
protected:
  // The window is shown before a test adds its controls, so these are added to a window already on
  // the screen.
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
  // The handlers are already in place, so a Change raised by adding rows would be counted too.
  for (const char* row : {"Heading", "Default", "Style 1"}) popup.AddRow(row);

  box.SetValue(true);
  popup.SetListIndex(1);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(changes, 0);

  QTest::mouseClick(box.Widget(), Qt::LeftButton);
  // Moves from row 1, set by code above, to row 2; the click before it likewise turns the box from
  // true to false.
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
  // The widget is placed relative to the group box: 31 in the window less the group's 20 is 11.
  EXPECT_EQ(buttons[0]->Widget()->x(), 11);

  buttons[0]->SetValue(true);
  EXPECT_TRUE(heard.empty());
  QTest::mouseClick(buttons[1]->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  // The second click finds the button already selected and must add nothing. RBLeft, which loses
  // its selection to the first click, is not heard either.
  QTest::mouseClick(buttons[1]->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(heard, std::vector<std::string>{"RBRight"});
  EXPECT_FALSE(buttons[0]->Value());

  // Qt's own exclusive buttons refuse to have the selected one unchecked, so this pins down that
  // the control allows it.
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
  // Setting the text it already has is no change, so the count stays at 1.
  area.SetText("Lorem\nipsum");
  EXPECT_EQ(fieldChanges, 1);
  EXPECT_EQ(areaChanges, 1);

  QTest::keyClicks(field.Widget(), "3");
  QTest::keyClicks(area.Widget(), "!");
  EXPECT_EQ(field.Text(), "123");
  EXPECT_EQ(fieldChanges, 2);
  EXPECT_EQ(areaChanges, 2);
}

// The handler throws while Qt is delivering a click. The exception must be caught on the way and
// handed to the unhandled-exception handler; the second click shows that events are still
// delivered afterwards.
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
  // The handler refers to the local list and is not tied to the window, so it is taken away before
  // the list goes.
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
  // The keys go to the text field, not to the buttons, so they must find their way from the
  // focused control to the default and cancel buttons.
  field.SetFocus();
  QTest::keyClick(field.Widget(), Qt::Key_Return);
  QTest::keyClick(field.Widget(), Qt::Key_Escape);
  EXPECT_EQ(pressed, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(ControlEvents, APopupsContextualMenuOffersWhatItsHandlerAppendsAndReportsTheChoice) {
  PopupMenu& popup = window.AddControl<PopupMenu>("PPRecents");
  for (const char* row : {"Recent files list", "Maps:plan.qorv"}) popup.AddRow(row);
  std::vector<std::string> heard;
  popup.ConstructContextualMenu = [&](MenuItem& base, int32_t x, int32_t y) {
    heard.push_back("construct at " + std::to_string(x) + "," + std::to_string(y));
    // Row 0 is the list's heading: nothing is appended for it, and so no menu opens. The call
    // itself is still heard, with the click's place in the popup's own coordinates.
    if (popup.ListIndex() < 1) return false;
    auto item = std::make_shared<MenuItem>("Erase this item: " + popup.Text());
    item->Name = "del";
    base.Append(item);
    return true;
  };
  popup.ContextualMenuAction = [&](MenuItem& hit) {
    heard.push_back("chose " + hit.Name + " " + hit.Text());
    return true;
  };
  popup.SetListIndex(0);
  ContextualClickChoosingTheFirstItem(popup.Widget(), QPoint(5, 6));
  EXPECT_EQ(heard, std::vector<std::string>{"construct at 5,6"}) << "nothing appended, no menu";

  // Emptied so that the second click is judged alone: the menu is constructed first, and the item
  // chosen from it is then reported with the name and text it was given.
  heard.clear();
  popup.SetListIndex(1);
  ContextualClickChoosingTheFirstItem(popup.Widget(), QPoint(5, 6));
  EXPECT_EQ(heard, (std::vector<std::string>{"construct at 5,6", "chose del Erase this item: Maps:plan.qorv"}));
}

TEST_F(ControlEvents, ALabelHearsTheMouseAndShowsTheCursorItIsGiven) {
  Label& link = window.AddControl<Label>("STURL");
  link.SetText("Tesselwick");
  link.SetWidth(200);
  std::vector<std::string> heard;
  link.MouseDown = [&](int32_t x, int32_t y) {
    heard.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return false;
  };
  link.MouseEnter = [&] {
    heard.push_back("enter");
    link.SetMouseCursor(MouseCursor::FingerPointer);
  };
  link.MouseExit = [&] {
    heard.push_back("exit");
    link.SetMouseCursor(MouseCursor::StandardPointer);
  };

  // Enter and leave are sent by hand, so the test does not depend on where the real pointer is.
  // Each handler changes the cursor itself, which is why the shape is checked after each event.
  QEnterEvent enter(QPointF(3, 4), QPointF(3, 4), link.Widget()->mapToGlobal(QPointF(3, 4)));
  QApplication::sendEvent(link.Widget(), &enter);
  EXPECT_EQ(link.Widget()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(link.Widget(), Qt::LeftButton, {}, QPoint(12, 5));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link.Widget(), &leave);
  EXPECT_EQ(link.Widget()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down 12,5", "exit"}));
}

TEST_F(ControlEvents, ALineInsideAGroupBoxLiesBetweenItsPointsInWindowCoordinates) {
  GroupBox& group = window.AddControl<GroupBox>("GBScaling");
  group.SetLeft(14);
  group.SetTop(149);
  group.SetWidth(512);
  group.SetHeight(81);
  // The group box is the line's parent, yet the points are given in window coordinates and Left
  // and Top read back the same: 20 and 200, not less the group's 14 and 149.
  Line& line = window.AddControl<Line>("Line1", &group);
  line.SetBorderColor(RGB(255, 0, 0));
  line.SetX1(20);
  line.SetY1(200);
  line.SetX2(520);
  line.SetY2(200);
  EXPECT_EQ(line.Left(), 20);
  EXPECT_EQ(line.Top(), 200);
  // Both end points belong to the line: 520 - 20 + 1 is 501, and a level line is 200 - 200 + 1, or
  // 1, high.
  EXPECT_EQ(line.Width(), 501);
  EXPECT_EQ(line.Height(), 1);

  const QImage drawn = line.Widget()->grab().toImage();
  // The first and the last of the 501 columns, so the line is drawn to both its ends.
  EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(drawn.pixel(500, 0), qRgb(255, 0, 0));
}
