#include "MW.h"

#include "Int32Math.h"
#include "WRecents.h"

void MW::BBRecents_Action() {
  WRecents& recents = WRecents::Instance();
  recents.SetLeft(ToPixel(Left() + (Width() - recents.Width()) / 2.0));
  recents.ShowModal();
}
