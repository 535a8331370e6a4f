#pragma once
// A pop-up menu of text rows. Change reports the user's choices only (choosing the row
// already shown is a choice too); setting ListIndex by code raises nothing. A contextual click
// on it shows its own contextual menu when ConstructContextualMenu appends items; so does one
// on a row of its open list, which chooses nothing there.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ContextualMenuEvents.h"
#include "RectControl.h"

class PopupMenu : public RectControl, public ContextualMenuEvents {
public:
  PopupMenu();

  void AddRow(const std::string& text);
  void InsertRow(int32_t index, const std::string& text);
  void RemoveRow(int32_t index);
  void DeleteAllRows();
  int32_t ListCount() const;
  // The text of row index (OutOfBoundsException outside the rows).
  std::string List(int32_t index) const;
  // The selected row, -1 for none.
  int32_t ListIndex() const;
  void SetListIndex(int32_t index);
  // The text of the selected row, empty for none.
  std::string Text() const;
  // The row the contextual click being handled was made on: the row under the pointer in the
  // open list (-1 below the rows), else the selected row.
  int32_t ContextualRow() const;

  std::function<void()> Change;

private:
  friend class OpenListContextualClicks;
  void RequireRow(int32_t index) const;
  void ShowRowContextualMenu(int32_t row, int32_t screenX, int32_t screenY);

  std::optional<int32_t> contextualRow_;
};
