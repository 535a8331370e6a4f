/*
 * Builds a menu through one handler, shows it, and hands the chosen item to another.
 */
#include "ContextualMenuEvents.h"

#include <memory>

#include "MenuItem.h"
#include "RaiseEvent.h"

bool ContextualMenuEvents::ShowContextualMenu(int32_t x, int32_t y, int32_t screenX, int32_t screenY) {
  if (!ConstructContextualMenu) return false;
  const auto base = std::make_shared<MenuItem>();
  RaiseQuestion(ConstructContextualMenu, *base, x, y);
  // The handler's answer is not looked at: only appended items count.
  if (base->Count() == 0) return false;
  if (const auto hit = base->PopUp(screenX, screenY)) RaiseQuestion(ContextualMenuAction, *hit);
  return true;
}
