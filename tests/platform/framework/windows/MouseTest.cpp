/*
 * Checks whether a canvas or the window beneath it hears a mouse event, and in whose coordinates.
 * Events are sent to the canvas's widget, and Heard logs them as text in the order they arrive.
 * The result of a MouseDown handler decides what follows: true claims the press and brings its
 * drag and release, false forgoes both.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QWidget>

#include "Canvas.h"
#include "MenuItem.h"
#include "Window.h"

namespace {
struct Heard {
  std::vector<std::string> events;
  // The returned handler copies the name but points to this object, so it may be called only while
  // the object exists.
  std::function<void(int32_t, int32_t)> Log(const std::string& name) {
    return [this, name](int32_t x, int32_t y) { events.push_back(name + " " + std::to_string(x) + "," + std::to_string(y)); };
  }
};

class Mouse : public ::testing::Test {
protected:
  void SetUp() override {
    // The window's coordinates are the canvas's plus 20, 80: a move at 5, 6 on the canvas is heard
    // by the window as 25, 86.
    canvas.SetLeft(20);
    canvas.SetTop(80);
    canvas.SetWidth(100);
    canvas.SetHeight(100);
    window.Show();
    QApplication::processEvents();
  }
  Window window;
  Canvas& canvas = window.AddControl<Canvas>("Cnvs");
  Heard heard;
};
}  // namespace

TEST_F(Mouse, TheWindowHearsTheMouseOverACanvasWithoutHandlersInWindowCoordinates) {
  window.MouseMove = heard.Log("move");
  window.MouseDrag = heard.Log("drag");
  window.MouseUp = heard.Log("up");
  window.MouseDown = [&](int32_t x, int32_t y) {
    heard.Log("down")(x, y);
    // Leaves the right press unclaimed, so no "up" follows it, while the left press is claimed and
    // gets its drag and release.
    return !IsContextualClick();
  };
  QWidget* area = canvas.Widget();
  QTest::mouseMove(area, QPoint(5, 6));
  QTest::mousePress(area, Qt::RightButton, {}, QPoint(5, 6));
  QTest::mouseRelease(area, Qt::RightButton, {}, QPoint(5, 6));
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(area, QPoint(12, 14));
  QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(12, 14));
  EXPECT_EQ(heard.events, (std::vector<std::string>{"move 25,86", "down 25,86", "down 30,90", "drag 32,94", "up 32,94"}));
}

TEST_F(Mouse, ACanvasThatHandlesThePressKeepsItAndAnUnclaimedPressHasNoDragOrRelease) {
  bool claim = false;
  canvas.MouseDown = [&](int32_t x, int32_t y) {
    heard.Log("down")(x, y);
    return claim;
  };
  canvas.MouseDrag = heard.Log("drag");
  canvas.MouseUp = heard.Log("up");
  // Would log "window down" if a press refused by the canvas went on to the window; the expected
  // events have none.
  window.MouseDown = [&](int32_t x, int32_t y) {
    heard.Log("window down")(x, y);
    return true;
  };
  QWidget* area = canvas.Widget();
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(1, 2));
  QTest::mouseMove(area, QPoint(3, 4));
  QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(3, 4));
  claim = true;
  QTest::mousePress(area, Qt::LeftButton, {}, QPoint(1, 2));
  QTest::mouseMove(area, QPoint(3, 4));
  QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(heard.events, (std::vector<std::string>{"down 1,2", "down 1,2", "drag 3,4", "up 3,4"}));
}

TEST_F(Mouse, AContextualClickOnAControlThatHearsThePressIsNotTheWindows) {
  int menus = 0;
  window.ConstructContextualMenu = [&](MenuItem&, int32_t, int32_t) {
    ++menus;
    return false;
  };
  auto contextualClick = [&] {
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), canvas.Widget()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(canvas.Widget(), &click);
  };
  contextualClick();
  EXPECT_EQ(menus, 1) << "a canvas without a press handler leaves the click to the window";
  // Having a handler is enough: this one returns false and no press is sent, yet the menu count
  // stays at 1.
  canvas.MouseDown = [](int32_t, int32_t) { return false; };
  contextualClick();
  EXPECT_EQ(menus, 1) << "the canvas heard the press: the click is the canvas's";
}
