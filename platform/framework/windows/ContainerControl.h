#pragma once
// A control made of named child controls, drawn like a canvas. Child positions count from
// the container's top left corner. Its children open before it, and a Refresh repaints them
// with it.

#include <memory>
#include <string>

#include "Canvas.h"
#include "ControlHost.h"

class ContainerControl : public Canvas, public ControlHost {
public:
  void Refresh() override;

  // Raised each time the window that holds the container becomes active.
  std::function<void()> Activate;

  void RaiseOpen() override;
  void RaiseActivate() override;

private:
  QWidget* HostWidget() const override { return Widget(); }
};
