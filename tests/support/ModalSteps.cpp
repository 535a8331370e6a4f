// Only the support of window tests has windows to drive.
#ifdef PLUMARO_TEST_WIDGETS
#include "ModalSteps.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "Patience.h"
#include "Window.h"

namespace {
// How long a step waits for its window, and the last window to hide: far beyond what a slow, busy
// machine takes, as only a step that waits in vain waits that long.
const qint64 kPatienceMs = PatienceMs(std::chrono::seconds(6));

// Shown and active, or the only one of the steps' windows still shown: the offscreen platform
// activates a window when it is shown, not when the window over it hides.
bool InFront(Window& w, const std::vector<Window*>& windows) {
  if (!w.Visible()) return false;
  if (w.FrameWidget()->isActiveWindow()) return true;
  return std::none_of(windows.begin(), windows.end(), [&w](Window* other) { return other != &w && other->Visible(); });
}
}  // namespace

ModalSteps& ModalSteps::When(Window& window, std::function<void()> act, std::string name) {
  steps_.push_back({&window, std::move(act), std::move(name)});
  return *this;
}

void ModalSteps::Run(const std::function<void()>& start) {
  std::vector<Window*> windows;
  for (const Step& s : steps_) windows.push_back(s.window);
  QElapsedTimer clock;
  clock.start();
  QTimer timer;
  timer.setInterval(1);
  bool failed = false;
  bool pending = false;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (clock.elapsed() > kPatienceMs) {
      if (!failed)
        ADD_FAILURE() << (steps_.empty() ? std::string("a window stayed shown after the last step")
                                         : "step \"" + steps_.front().name + "\" waited in vain for its window");
      failed = true;
      steps_.clear();
      for (Window* w : windows) w->Hide();
      return;
    }
    if (pending || steps_.empty() || !InFront(*steps_.front().window, windows)) return;
    // The act runs from a timer of its own: it may open a modal window, in whose loop this
    // timer must go on firing for the next steps.
    const Step step = steps_.front();
    steps_.erase(steps_.begin());
    clock.restart();
    pending = true;
    QTimer::singleShot(0, [&pending, act = step.act] {
      pending = false;
      act();
    });
  });
  timer.start();
  start();
  if (!steps_.empty()) ADD_FAILURE() << steps_.size() << " steps not taken, the first: " << steps_.front().name;
  steps_.clear();
}
#endif
