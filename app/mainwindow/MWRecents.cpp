#include "MW.h"

#include "WRecents.h"

// Placed before it shows, so that it never shows elsewhere first; its activation places it too.
void MW::BBRecents_Action() {
  WRecents& recents = WRecents::Instance();
  recents.PlaceOverMainWindow();
  recents.ShowModal();
}
