/*
 * Keeps controls in creation order, finds them by name, and passes opening and activation on to
 * each.
 */
#include "ControlList.h"

#include "RectControl.h"
#include "StringFunctions.h"

void ControlList::Add(const std::string& name, std::shared_ptr<Control> control, QWidget* parentWidget) {
  // A nil control throws here, before the list changes.
  Control& added = Deref(control);
  added.name_ = name;
  if (auto* visible = dynamic_cast<RectControl*>(&added)) visible->PlaceInto(parentWidget);
  controls_.push_back(std::move(control));
}

std::shared_ptr<Control> ControlList::Find(const std::string& name) const {
  // With duplicate names, the control added first is found.
  for (const auto& control : controls_)
    if (TextEquals(control->Name(), name)) return control;
  return nullptr;
}

// Handlers may add controls while these run: they walk a copy of the list.
void ControlList::RaiseOpen() const {
  for (const auto& control : std::vector(controls_)) control->RaiseOpen();
}

void ControlList::RaiseActivate() const {
  for (const auto& control : std::vector(controls_)) control->RaiseActivate();
}
