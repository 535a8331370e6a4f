#pragma once
// A list of rows of cells. ColumnCount columns are shown; a row may hold cells beyond them,
// kept but never shown (hidden columns). Every cell has a text, a tag, a type and a check
// state, wherever it lies. Sort orders the rows by SortedColumn, ignoring letter case.
//
// Events report what the user does, never what code sets: CellClick comes for a press on a
// cell (also below the last row, with a row number at or beyond ListCount), before the list's
// own handling (selection, flipping a check box, opening an editable cell), which an answer of
// true stops. CellTextChange comes when the user has edited a cell. Rows cannot be dragged.
//
// Every cell is drawn by the list into a Graphics of the cell: the background, then
// CellBackgroundPaint (also for the empty rows below the last), then the content (a check
// box, or the text, unless CellTextPaint answers true), then the grid lines.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RectControl.h"

class Graphics;
class ListBoxView;
class Picture;
class QTreeWidgetItem;

// Cell types. A Default cell is a Normal one.
namespace ListBoxCellType {
constexpr int32_t Default = 0;
constexpr int32_t Normal = 1;
constexpr int32_t CheckBox = 2;
constexpr int32_t TextField = 3;  // editable by the user
}  // namespace ListBoxCellType

// Grid lines between rows (horizontal) or columns (vertical).
namespace ListBoxGrid {
constexpr int32_t Default = 0;  // none
constexpr int32_t None = 1;
constexpr int32_t ThinDotted = 2;
constexpr int32_t ThinSolid = 3;
constexpr int32_t ThickSolid = 4;
}  // namespace ListBoxGrid

class ListBox : public RectControl {
public:
  ListBox();

  int32_t ColumnCount() const;
  void SetColumnCount(int32_t count);
  // Widths of the shown columns in pixels, "20,240,60": columns left without a width share
  // what the given ones leave of the list's width.
  void SetColumnWidths(const std::string& widths);
  int32_t ColumnWidth(int32_t column) const;
  void SetColumnsResizable(bool resizable);

  bool HasHeading() const;
  void SetHasHeading(bool has);
  std::string Heading(int32_t column) const;
  void SetHeading(int32_t column, const std::string& title);
  // Lines of tab-separated cells: with a heading the first line gives the column titles;
  // every other line becomes a row.
  void SetInitialValue(const std::string& text);

  int32_t DefaultRowHeight() const { return rowHeight_; }
  void SetDefaultRowHeight(int32_t height);
  int32_t GridLinesHorizontal() const { return gridHorizontal_; }
  void SetGridLinesHorizontal(int32_t style);
  int32_t GridLinesVertical() const { return gridVertical_; }
  void SetGridLinesVertical(int32_t style);
  // Scroll bars shown while needed (true) or never.
  void SetScrollBarVertical(bool shown);
  void SetScrollBarHorizontal(bool shown);

  // Appends a row whose first cell is text; LastIndex becomes its row.
  void AddRow(const std::string& text);
  void InsertRow(int32_t index, const std::string& text);
  void RemoveRow(int32_t index);
  void DeleteAllRows();
  int32_t ListCount() const;
  int32_t LastIndex() const { return lastIndex_; }

  // Cells. OutOfBoundsException for a row or column that does not exist; a column beyond the
  // shown ones exists: its cells read empty, untagged, Default and unchecked until written.
  std::string Cell(int32_t row, int32_t column) const;
  void SetCell(int32_t row, int32_t column, const std::string& text);
  std::string CellTag(int32_t row, int32_t column) const;
  void SetCellTag(int32_t row, int32_t column, const std::string& tag);
  int32_t CellType(int32_t row, int32_t column) const;
  void SetCellType(int32_t row, int32_t column, int32_t type);
  bool CellCheck(int32_t row, int32_t column) const;
  void SetCellCheck(int32_t row, int32_t column, bool checked);

  // One row at most is selected. ListIndex is the selected row, -1 for none.
  int32_t ListIndex() const;
  void SetListIndex(int32_t index);
  bool Selected(int32_t row) const;
  void SetSelected(int32_t row, bool selected);

  int32_t SortedColumn() const { return sortedColumn_; }
  void SetSortedColumn(int32_t column) { sortedColumn_ = column; }
  // Direction of a column's sort: 1 ascending, -1 descending.
  int32_t ColumnSortDirection(int32_t column) const;
  void SetColumnSortDirection(int32_t column, int32_t direction);
  void Sort();

  // The cell as the list draws it, events included (for a row at or beyond ListCount, an
  // empty row's cell).
  std::shared_ptr<Picture> CellPicture(int32_t row, int32_t column);

  // x and y: where the list would draw the text (its left end and baseline) in the cell.
  std::function<bool(Graphics& g, int32_t row, int32_t column, int32_t x, int32_t y)> CellTextPaint;
  std::function<bool(Graphics& g, int32_t row, int32_t column)> CellBackgroundPaint;
  // x and y: the press in the cell's coordinates.
  std::function<bool(int32_t row, int32_t column, int32_t x, int32_t y)> CellClick;
  std::function<void(int32_t row, int32_t column)> CellTextChange;

private:
  friend class ListBoxView;
  friend class ListBoxDelegate;

  void RequireRow(int32_t index) const;
  // The row holding cell (row, column); OutOfBoundsException when there is no such cell.
  QTreeWidgetItem* RowOfCell(int32_t row, int32_t column) const;
  void ApplyColumnWidths();
  // Draws cell (row, column) of the given size into g.
  void PaintCell(Graphics& g, int32_t row, int32_t column, bool selected);
  // The user pressed at (x, y) of the rows' area; true when CellClick stopped the list's own
  // handling.
  bool UserPressed(int32_t x, int32_t y);
  void UserEdited(int32_t row, int32_t column);
  void SizeChanged() override { ApplyColumnWidths(); }

  ListBoxView* view_;
  int32_t lastIndex_ = -1;
  int32_t sortedColumn_ = -1;
  std::vector<int32_t> descending_;
  std::vector<int32_t> widths_;  // -1: shares the rest
  int32_t rowHeight_ = 20;
  int32_t gridHorizontal_ = ListBoxGrid::Default;
  int32_t gridVertical_ = ListBoxGrid::Default;
};
