/*
 * Checks how a Window is shown, closed, sized and placed, and which events it raises, by driving
 * real Qt widgets. Handlers set on the window record what happens in local variables, and the
 * expectations compare those records, often with their order. ShowModal blocks until the window is
 * hidden, so whatever ends it has to be arranged first, through Soon, a handler or a timer. Screen
 * supplies the work area that placements are measured against.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "Canvas.h"
#include "ContainerControl.h"
#include "FileType.h"
#include "Patience.h"
#include "PushButton.h"
#include "Screen.h"
#include "Timer.h"
#include "Window.h"

namespace {
// Runs f from the event loop, that is from inside the next modal loop.
void Soon(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }
}  // namespace

TEST(Window, ShowModalEntersAgainAndReturnsInnermostFirst) {
  Window dialog;
  std::vector<std::string> returned;
  Soon([&] {
    // This ends the outer showing, but the outer ShowModal cannot return while this function,
    // called from its loop, is still running. The second ShowModal therefore starts and finishes
    // inside it, giving "inner" before "outer".
    dialog.Hide();
    // Queued before the nested ShowModal, which would otherwise block with nothing left to end it.
    Soon([&] { dialog.Hide(); });
    dialog.ShowModal();
    returned.push_back("inner");
  });
  dialog.ShowModal();
  returned.push_back("outer");
  EXPECT_EQ(returned, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_FALSE(dialog.Visible());
}

TEST(Window, TheCloseBoxEndsShowModalUnlessCancelCloseKeepsTheWindow) {
  Window dialog;
  int asked = 0;
  bool keep = true;
  // The return value decides: true keeps the window open, false lets it close. The first close()
  // is refused and the second goes through, so the handler is asked twice.
  dialog.CancelClose = [&](bool) {
    ++asked;
    return keep;
  };
  Soon([&] {
    dialog.FrameWidget()->close();
    EXPECT_TRUE(dialog.Visible());
    keep = false;
    dialog.FrameWidget()->close();
  });
  dialog.ShowModal();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(dialog.Visible());
}

TEST(Window, ActivateIsRaisedOncePerShowing) {
  Window dialog;
  int activations = 0;
  dialog.Activate = [&] {
    ++activations;
    // Hiding is left to the event loop, so the window is not hidden from within its own activation
    // handler.
    Soon([&] { dialog.Hide(); });
  };
  // Should an activation never come, the dialog is hidden after a while: the test then fails
  // instead of hanging.
  auto showWithWatchdog = [&] {
    // The timer is local to one showing: it is destroyed when ShowModal returns, so it cannot fire
    // later and hide the dialog during the next showing.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { dialog.Hide(); });
    watchdog.start(PatienceMs(std::chrono::seconds(1)));
    dialog.ShowModal();
  };
  showWithWatchdog();
  EXPECT_EQ(activations, 1);
  showWithWatchdog();
  EXPECT_EQ(activations, 2);
}

// A floating window stays above the window it was shown over while the user works in that
// one: window managers keep a window above another only when it is transient for it.
TEST(Window, AFloatingWindowIsTransientForTheWindowItIsShownOver) {
  Window main;
  main.Show();
  // The main window must already be active when the floating one is shown, and activation arrives
  // as an event; the assertion below confirms that precondition.
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), main.FrameWidget());
  Window layers;
  layers.SetFrame(WindowFrameKind::Floating);
  layers.Show();
  ASSERT_NE(layers.FrameWidget()->windowHandle(), nullptr);
  EXPECT_EQ(layers.FrameWidget()->windowHandle()->transientParent(), main.FrameWidget()->windowHandle());
}

TEST(Window, SettingTheSizeOfAHiddenWindowRaisesResizedAtOnce) {
  Window window;
  std::vector<std::pair<int32_t, int32_t>> sizes;
  window.Resized = [&] { sizes.emplace_back(window.Width(), window.Height()); };
  window.SetWidth(1000);
  window.SetHeight(600);
  window.SetHeight(600);
  // A new window is 400 high, so setting the width reports 1000 x 400 and setting the height 1000
  // x 600. The repeated height changes nothing and raises no event. No event loop runs here, so
  // the handler must have been called directly by the setters.
  EXPECT_EQ(sizes, (std::vector<std::pair<int32_t, int32_t>>{{1000, 400}, {1000, 600}}));
  EXPECT_EQ(window.ContentWidget()->size(), QSize(1000, 600));
}

TEST(Window, OpenEventsRunChildrenFirstInCreationOrder) {
  Window window;
  std::vector<std::string> opened;
  auto track = [&](Control& control) { control.Open = [&opened, &control] { opened.push_back(control.Name()); }; };
  ContainerControl& field = window.AddControl<ContainerControl>("CombiEditNumStdSize");
  track(field.AddControl<Canvas>("ArrowUDC"));
  track(field.AddControl<Canvas>("STTextC"));
  track(field);
  track(window.AddControl<Canvas>("Cnvs"));
  track(window.AddControl<Timer>("TimerSplash"));
  window.Open = [&] { opened.push_back("window"); };
  window.RaiseOpenEvents();
  // A container's children come before the container, siblings follow in the order they were
  // added, and the window comes last. The order in which track was called plays no part in this.
  EXPECT_EQ(opened, (std::vector<std::string>{"ArrowUDC", "STTextC", "CombiEditNumStdSize", "Cnvs", "TimerSplash", "window"}));
  // Names are looked up without regard to case. A control of another type and a name that does not
  // exist fail with different exceptions.
  EXPECT_EQ(&window.ControlNamed<ContainerControl>("combieditnumstdsize"), &field);
  EXPECT_THROW(window.ControlNamed<PushButton>("CombiEditNumStdSize"), RuntimeException);
  EXPECT_THROW(window.ControlNamed<PushButton>("Missing"), NilObjectException);
}

TEST(Window, DropsOnlyFilesOfTheAcceptedType) {
  Window window;
  FileType documents;
  documents.Name = "AnnotedType";
  documents.Extensions = ".qorv";
  window.AcceptFileDrop(documents);
  std::vector<std::string> dropped;
  window.DropObject = [&](const std::vector<std::string>& paths) { dropped = paths; };
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile("/tmp/plan.QORV"), QUrl::fromLocalFile("/tmp/notes.txt")});
  // The drag is accepted although only one of its two files matches; the other is left out when
  // the drop is delivered. The extension matches regardless of case. The events only point to the
  // data, so it has to outlive them.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.FrameWidget(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window.FrameWidget(), &drop);
  EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/plan.QORV"});
}

TEST(Window, AWindowThatIsNotResizableStillTakesTheSizeCodeGivesIt) {
  Window window;
  window.SetWidth(342);
  window.SetHeight(527);
  window.SetResizable(false);
  window.SetMinimumSize(64, 64);
  // A fixed size is held by equal minimum and maximum limits, so a height set by code has to move
  // both, here from 527 to 517. The fixed width of 342 also prevails over the smaller minimum of
  // 64.
  window.SetHeight(517);
  EXPECT_EQ(window.Height(), 517);
  EXPECT_EQ(window.FrameWidget()->minimumHeight(), window.FrameWidget()->maximumHeight()) << "the user cannot resize it";
  EXPECT_EQ(window.FrameWidget()->minimumWidth(), 342);
}

// Modally or not: a window code leaves unplaced opens in the middle of the main screen at the
// size it has when shown, and keeps a place the user gave it; one code placed stays there.
TEST(Window, AWindowCodeDidNotPlaceOpensCentredOnTheMainScreen) {
  const Screen main(0);
  for (const bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "modal" : "shown");
    Window unplaced;
    unplaced.SetWidth(300);
    unplaced.SetHeight(200);
    Window placed;
    placed.SetLeft(main.AvailableLeft + 7);
    placed.SetTop(main.AvailableTop + 9);
    for (Window* w : {&unplaced, &placed}) {
      if (modal) {
        // ShowModal does not return until the window is hidden, so the hiding is queued first.
        Soon([w] { w->Hide(); });
        w->ShowModal();
      } else {
        w->Show();
        w->Hide();
      }
    }
    // Half of the space left over goes before the window: in an available width of 1000, a window
    // 300 wide starts (1000 - 300) / 2 = 350 from the left edge.
    EXPECT_EQ(unplaced.Left(), main.AvailableLeft + (main.AvailableWidth - 300) / 2);
    EXPECT_EQ(unplaced.Top(), main.AvailableTop + (main.AvailableHeight - 200) / 2);
    EXPECT_EQ(placed.Left(), main.AvailableLeft + 7);
    EXPECT_EQ(placed.Top(), main.AvailableTop + 9);

    // Moving the frame widget directly stands for the user dragging the window, as it bypasses
    // SetLeft and SetTop. Centring again at the next showing would lose that place.
    unplaced.FrameWidget()->move(main.AvailableLeft + 30, main.AvailableTop + 40);
    const int32_t movedLeft = unplaced.Left();
    unplaced.Show();
    EXPECT_EQ(unplaced.Left(), movedLeft) << "the user's place is kept";
    unplaced.Hide();
  }
}

// The offscreen platform frames a shown window with a narrow border, as a window manager would
// once the window is mapped.
TEST(Window, APlacedWindowIsPlacedAgainInsideTheFrameItGetsWhenShownAndSaysSoOnce) {
  Window window;
  std::vector<std::string> events;
  window.Resized = [&] { events.push_back("resized " + std::to_string(window.Height())); };
  window.Framed = [&] { events.push_back("framed " + std::to_string(window.Height())); };
  // The rectangle is for the outer frame. While hidden there is no border, so the content takes
  // all 600; once shown, borders totalling 4 pixels in height, say, would leave 596 for the
  // content and keep the frame at 600.
  window.PlaceFrame(0, 0, 800, 600);
  EXPECT_EQ(window.Height(), 600) << "hidden, the window has no frame yet";
  window.Show();
  QApplication::processEvents();
  const QRect frame = window.FrameWidget()->frameGeometry();
  // Without a border the rest would pass without testing the second placement.
  ASSERT_GT(window.FrameWidget()->geometry().top(), frame.top()) << "the platform framed nothing";
  EXPECT_EQ(frame, QRect(0, 0, 800, 600));
  const std::string height = std::to_string(window.Height());
  // The content height is read back because the border's thickness depends on the platform.
  // Resized comes before Framed, and Framed comes once.
  EXPECT_EQ(events, (std::vector<std::string>{"resized 600", "resized " + height, "framed " + height}));

  // What the user does later is not a placement.
  window.SetHeight(400);
  window.FrameWidget()->move(30, 30);
  QApplication::processEvents();
  // Had the placement been applied again, a later event would follow this one.
  EXPECT_EQ(events.back(), "resized 400");
  window.Hide();
}

TEST(Screen, TheMainScreenIsScreenZero) {
  const Screen main(0);
  EXPECT_GT(main.AvailableWidth, 0);
  EXPECT_GT(main.Depth, 0);
  // Screens are numbered from zero, so the count itself is the first number out of range.
  EXPECT_THROW(static_cast<void>(Screen(Screen::Count())), OutOfBoundsException);
}
