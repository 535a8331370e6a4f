#pragma once
// What windows and container controls share: the named controls they hold, in creation order.

#include <memory>
#include <string>

#include "ControlList.h"
#include "RectControl.h"

class QWidget;

class ControlHost {
public:
  // Creates a control of kind T and adds it under its name, inside `inside` (a group box) or
  // else directly in the host.
  template <class T>
  T& AddControl(const std::string& name, RectControl* inside = nullptr) {
    auto control = std::make_shared<T>();
    controls_.Add(name, control, inside ? inside->Widget() : HostWidget());
    return *control;
  }
  std::shared_ptr<Control> FindControl(const std::string& name) const { return controls_.Find(name); }
  template <class T>
  T& ControlNamed(const std::string& name) const {
    return controls_.Named<T>(name);
  }
  const ControlList& Controls() const { return controls_; }

protected:
  ~ControlHost() = default;
  // The widget that controls added without a group box are placed in.
  virtual QWidget* HostWidget() const = 0;

  ControlList controls_;
};
