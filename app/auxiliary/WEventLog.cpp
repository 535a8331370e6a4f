/*
 * Builds the log window around one list, keeps the list fitted to the window's size and sets the
 * title in the current language.
 */
#include "WEventLog.h"

#include "SingleWindow.h"
#include "UpdateTexts.h"
#include "ZizurBasic.h"

namespace {
constexpr int32_t kWidth = 500;
constexpr int32_t kHeight = 180;
constexpr int32_t kListLeft = 20;
constexpr int32_t kListTop = 14;

// Returns its argument so that the constructor's initializer can set up the window before the list
// is added to it.
Window& Designed(Window& w) {
  w.SetFrame(WindowFrameKind::Document);
  w.SetTitle("Eventlog");
  w.SetWidth(kWidth);
  w.SetHeight(kHeight);
  w.SetMinimumSize(kWidth, kHeight);
  w.SetMaximumSize(32000, 32000);
  return w;
}

ListBox& NewList(Window& w) {
  ListBox& list = w.AddControl<ListBox>("List");
  list.SetTextSize(10);
  list.SetLeft(kListLeft);
  list.SetTop(kListTop);
  list.SetColumnCount(1);
  list.SetHasHeading(false);
  list.SetScrollBarVertical(true);
  list.SetScrollBarHorizontal(false);
  return list;
}
}  // namespace

WEventLog& WEventLog::Instance() { return SingleWindow([] { return new WEventLog(); }); }

WEventLog::WEventLog() : List(NewList(Designed(*this))) {
  // The list keeps its margins as the window changes size.
  Resized = [this] { FollowSize(); };
  // Sizes the list once by hand; at 500 by 180 it becomes 460 by 146.
  FollowSize();
  ApplyLangage();
}

void WEventLog::FollowSize() {
  List.SetWidth(Width() - 2 * kListLeft);
  List.SetHeight(Height() - kListTop - 20);
}

void WEventLog::ApplyLangage() {
  // A language without texts leaves the present title.
  if (const UpdateTexts* texts = UpdateTextsFor(ZizurBasic::Langage)) SetTitle(texts->WEventLog_Title);
}
