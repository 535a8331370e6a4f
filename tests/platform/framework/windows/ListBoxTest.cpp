#include <gtest/gtest.h>

#include "ListBox.h"
#include "RuntimeException.h"

TEST(ListBox, SortsRowsByTheSortedColumnIgnoringCaseAndKeepsHiddenCells) {
  ListBox list;
  for (const char* key : {"Maps:plan.qorv", "attic:b.qorv", "Cellar:a.qorv"}) {
    list.AddRow("");
    list.SetCell(list.LastIndex(), 0, key);
    list.SetCell(list.LastIndex(), 1, std::string("/home/") + key);
  }
  list.SetColumnSortDirection(0, 1);
  list.SetSortedColumn(0);
  list.Sort();
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.Cell(0, 0), "attic:b.qorv");
  EXPECT_EQ(list.Cell(1, 0), "Cellar:a.qorv");
  EXPECT_EQ(list.Cell(2, 1), "/home/Maps:plan.qorv") << "a cell beyond the shown column stays with its row";

  list.RemoveRow(1);
  EXPECT_EQ(list.Cell(1, 0), "Maps:plan.qorv");
  EXPECT_THROW(list.Cell(2, 0), OutOfBoundsException);
  EXPECT_THROW(list.RemoveRow(-1), OutOfBoundsException);
  list.DeleteAllRows();
  EXPECT_EQ(list.ListCount(), 0);
}
