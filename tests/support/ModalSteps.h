#pragma once
// For tests of windows: drives modal windows as a person would, by steps that each wait until
// their window is shown and in front, then act (clicks and keys), also inside the nested modal
// loops that an act opens.

#include <functional>
#include <string>
#include <vector>

class Window;

class ModalSteps {
public:
  // `act` runs once `window` is shown and active.
  ModalSteps& When(Window& window, std::function<void()> act, std::string name = {});
  // Runs `start` (which shows a modal window) while the steps are taken; a step still waiting,
  // long after the one before it was taken (a minute on a machine ten times slower than a quiet
  // one: Patience.h), fails the test and hides every window shown modally, and so does a window
  // still shown as long after the last step, or a step that `start` returned without taking.
  void Run(const std::function<void()>& start);

private:
  struct Step {
    Window* window;
    std::function<void()> act;
    std::string name;
  };
  std::vector<Step> steps_;
};
