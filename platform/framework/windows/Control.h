#pragma once
// Anything a window or a container holds under a name: the visible controls (RectControl)
// and the invisible ones such as Timer.

#include <functional>
#include <string>

class Control {
public:
  Control() = default;
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }

  // Raised once, when the window that holds the control has been built.
  std::function<void()> Open;

  // For the platform: a container raises the Open events of its children before its own.
  virtual void RaiseOpen();
  // For the platform: the window has become active (containers pass it on).
  virtual void RaiseActivate() {}

private:
  friend class ControlList;
  std::string name_;
};
