#pragma once
// A control made of named child controls, drawn like a canvas. Child positions count from
// the container's top left corner. Its children open before it, and a Refresh repaints them
// with it.

#include <memory>
#include <string>

#include "Canvas.h"
#include "ControlList.h"

class ContainerControl : public Canvas {
public:
  // Creates a control of kind T and adds it under its name, inside `inside` (a group box of
  // this container) or else directly in the container.
  template <class T>
  T& AddControl(const std::string& name, RectControl* inside = nullptr) {
    auto control = std::make_shared<T>();
    controls_.Add(name, control, inside ? inside->Widget() : Widget());
    return *control;
  }
  std::shared_ptr<Control> FindControl(const std::string& name) const { return controls_.Find(name); }
  template <class T>
  T& ControlNamed(const std::string& name) const {
    return controls_.Named<T>(name);
  }
  const ControlList& Controls() const { return controls_; }

  void Refresh() override;

  // Raised each time the window that holds the container becomes active.
  std::function<void()> Activate;

  void RaiseOpen() override;
  void RaiseActivate() override;

private:
  ControlList controls_;
};
