#pragma once
// The mouse events of windows, canvases, rectangles and labels, in the coordinates of the one
// that receives them. A press is claimed when MouseDown answers true: only then do MouseDrag
// and MouseUp follow. An event without a handler goes on to the window or control underneath,
// so a window hears the mouse over a canvas that does not handle it; likewise a contextual
// click over a control that handles MouseDown is the control's, and the window shows no
// contextual menu for it.

#include <cstdint>
#include <functional>

class QMouseEvent;
class QEvent;

class MouseEvents {
public:
  std::function<bool(int32_t x, int32_t y)> MouseDown;
  std::function<void(int32_t x, int32_t y)> MouseDrag;
  std::function<void(int32_t x, int32_t y)> MouseUp;
  std::function<void(int32_t x, int32_t y)> MouseMove;
  std::function<void()> MouseEnter;
  std::function<void()> MouseExit;

protected:
  ~MouseEvents() = default;

private:
  template <class Base>
  friend class MouseWidgetOf;
  // True when the event was handled here.
  bool HandleMouse(QMouseEvent* event);
  void HandleEnterLeave(QEvent* event);

  bool claimed_ = false;
};

// Whether the mouse press being handled is a contextual click (the secondary button).
bool IsContextualClick();
