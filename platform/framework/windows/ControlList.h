#pragma once
// The named controls of a window or a container, in creation order.

#include <memory>
#include <string>
#include <vector>

#include "Control.h"
#include "RuntimeException.h"

class QWidget;

class ControlList {
public:
  // Adds a control under its name; a visible control is placed into parentWidget.
  void Add(const std::string& name, std::shared_ptr<Control> control, QWidget* parentWidget);

  // The control of that name (names compare as all texts do), or nil.
  std::shared_ptr<Control> Find(const std::string& name) const;

  // The control of that name as its kind: NilObjectException when there is none,
  // RuntimeException when it is of another kind.
  template <class T>
  T& Named(const std::string& name) const {
    Control& found = Deref(Find(name));
    T* typed = dynamic_cast<T*>(&found);
    if (!typed) throw RuntimeException("The control " + name + " is not of the kind asked for");
    return *typed;
  }

  const std::vector<std::shared_ptr<Control>>& All() const { return controls_; }

  void RaiseOpen() const;
  void RaiseActivate() const;

private:
  std::vector<std::shared_ptr<Control>> controls_;
};
