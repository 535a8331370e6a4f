#pragma once
// The contextual menu of a window or a control. On a contextual click ConstructContextualMenu
// appends items to a new base item (answering true when it did); when base then has items
// they are shown at the click, and the item the user chooses goes to ContextualMenuAction.

#include <cstdint>
#include <functional>

class MenuItem;

class ContextualMenuEvents {
public:
  // x and y: the click in the coordinates of the window or control.
  std::function<bool(MenuItem& base, int32_t x, int32_t y)> ConstructContextualMenu;
  std::function<bool(MenuItem& hitItem)> ContextualMenuAction;

  // For the platform: runs a contextual click; false when no menu was shown (no handler, or
  // no item appended).
  bool ShowContextualMenu(int32_t x, int32_t y, int32_t screenX, int32_t screenY);

protected:
  ~ContextualMenuEvents() = default;
};
