/*
 * Passes refresh, opening and activation on to the child controls.
 */
#include "ContainerControl.h"

#include "RaiseEvent.h"

void ContainerControl::Refresh() {
  Canvas::Refresh();
  // Walks a copy, since a child's Paint handler may add controls.
  for (const auto& control : std::vector(controls_.All()))
    if (auto* visible = dynamic_cast<RectControl*>(control.get())) visible->Refresh();
}

void ContainerControl::RaiseOpen() {
  controls_.RaiseOpen();
  Control::RaiseOpen();
}

void ContainerControl::RaiseActivate() {
  controls_.RaiseActivate();
  RaiseEvent(Activate);
}
