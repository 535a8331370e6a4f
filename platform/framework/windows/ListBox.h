#pragma once
// A list of rows of text cells. ColumnCount columns are shown; a row may hold cells beyond
// them, kept but not shown. Sort orders the rows by SortedColumn, ignoring letter case.

#include <cstdint>
#include <string>
#include <vector>

#include "RectControl.h"

class ListBox : public RectControl {
public:
  ListBox();

  int32_t ColumnCount() const;
  void SetColumnCount(int32_t count);

  // Appends a row whose first cell is text; LastIndex becomes its row.
  void AddRow(const std::string& text);
  void InsertRow(int32_t index, const std::string& text);
  void RemoveRow(int32_t index);
  void DeleteAllRows();
  int32_t ListCount() const;
  int32_t LastIndex() const { return lastIndex_; }

  // A cell; OutOfBoundsException for a row or column that does not exist (a column beyond
  // the shown ones exists: it reads empty until written).
  std::string Cell(int32_t row, int32_t column) const;
  void SetCell(int32_t row, int32_t column, const std::string& text);

  // The selected row, -1 for none.
  int32_t ListIndex() const;
  void SetListIndex(int32_t index);

  int32_t SortedColumn() const { return sortedColumn_; }
  void SetSortedColumn(int32_t column) { sortedColumn_ = column; }
  // Direction of a column's sort: 1 ascending, -1 descending.
  int32_t ColumnSortDirection(int32_t column) const;
  void SetColumnSortDirection(int32_t column, int32_t direction);
  void Sort();

private:
  void RequireRow(int32_t index) const;

  int32_t lastIndex_ = -1;
  int32_t sortedColumn_ = -1;
  std::vector<int32_t> descending_;
};
