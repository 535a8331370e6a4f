/*
 * Checks a ListBox both as a store of rows and as a shown widget. The first two tests fill an
 * unshown list by code and read back its order, cells, headings and column widths. The ShownList
 * tests send mouse and key events to the tree's viewport, or have cells painted, and watch which
 * handlers run and what state the list is left in. The click and text paint handlers decide by
 * their result: true takes the matter over from the list, false leaves the list to do its own
 * part.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "Graphics.h"
#include "ListBox.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "Window.h"

namespace {
QRgb PixelOf(const std::shared_ptr<Picture>& picture, int x, int y) { return picture->Surface().Image().pixel(x, y); }

// Splits the gray range of 0 to 255 in half, so text need not be pure black to be found.
bool IsDark(QRgb pixel) { return qGray(pixel) < 128; }

// A shown window with a list of 25-pixel rows, two shown columns of 20 and 200 pixels: a
// check box and an editable name per row, as a layer list has.
class ShownList : public ::testing::Test {
protected:
  void SetUp() override {
    window.SetWidth(300);
    window.SetHeight(300);
    list.SetLeft(10);
    list.SetTop(10);
    list.SetWidth(224);
    list.SetHeight(200);
    list.SetColumnCount(2);
    list.SetColumnWidths("20,200");
    // With rows of 25 pixels, y 12 lies in the middle of row 0 and 25 + 12 in that of row 1; x 7
    // falls in column 0 and x 60 in column 1.
    list.SetDefaultRowHeight(25);
    for (const char* name : {"Background", "Arrows"}) {
      list.AddRow(" ");
      // LastIndex means the row just added, so these calls have to follow its AddRow. Both rows
      // start with a ticked box.
      list.SetCellType(list.LastIndex(), 0, ListBoxCellType::CheckBox);
      list.SetCellCheck(list.LastIndex(), 0, true);
      list.SetCellType(list.LastIndex(), 1, ListBoxCellType::TextField);
      list.SetCell(list.LastIndex(), 1, name);
    }
    window.Show();
    QApplication::processEvents();
  }

  // The tree receives its mouse events on the viewport, whose origin lies inside the frame, so
  // click positions count from the first visible row and column.
  QWidget* Rows() const { return static_cast<QTreeWidget*>(list.Widget())->viewport(); }
  void ClickAt(int x, int y) { QTest::mouseClick(Rows(), Qt::LeftButton, {}, QPoint(x, y)); }

  Window window;
  ListBox& list = window.AddControl<ListBox>("LBLayer");
};
}  // namespace

TEST(ListBox, SortsRowsByTheSortedColumnIgnoringCaseAndKeepsHiddenCells) {
  ListBox list;
  for (const char* key : {"Maps:plan.qorv", "attic:b.qorv", "Cellar:a.qorv"}) {
    list.AddRow("");
    list.SetCell(list.LastIndex(), 0, key);
    list.SetCell(list.LastIndex(), 1, std::string("/home/") + key);
    list.SetCellTag(list.LastIndex(), 7, std::string("tag of ") + key);
    list.SetCellType(list.LastIndex(), 8, ListBoxCellType::CheckBox);
    // Ticks the box of the attic row alone, so a box left behind by the sort would show.
    list.SetCellCheck(list.LastIndex(), 8, key[0] == 'a');
  }
  // Direction 1 is ascending. Ignoring case gives attic, Cellar, Maps; comparing bytes would give
  // Cellar, Maps, attic, as capitals come before small letters.
  list.SetColumnSortDirection(0, 1);
  list.SetSortedColumn(0);
  list.Sort();
  ASSERT_EQ(list.ListCount(), 3);
  EXPECT_EQ(list.Cell(0, 0), "attic:b.qorv");
  EXPECT_EQ(list.Cell(1, 0), "Cellar:a.qorv");
  EXPECT_EQ(list.Cell(2, 1), "/home/Maps:plan.qorv") << "a cell beyond the shown column stays with its row";
  EXPECT_EQ(list.CellTag(1, 7), "tag of Cellar:a.qorv");
  EXPECT_TRUE(list.CellCheck(0, 8));
  EXPECT_FALSE(list.CellCheck(1, 8));
  EXPECT_EQ(list.CellType(2, 8), ListBoxCellType::CheckBox);
  EXPECT_EQ(list.CellTag(2, 3), "") << "an unwritten hidden cell reads empty";

  // The sorted column is still 0, so changing the direction and sorting again turns the order into
  // Maps, Cellar, attic.
  list.SetColumnSortDirection(0, -1);
  list.Sort();
  EXPECT_EQ(list.Cell(0, 0), "Maps:plan.qorv");
  EXPECT_EQ(list.Cell(2, 0), "attic:b.qorv");

  // Takes out Cellar, the middle row: attic moves up from 2 to 1, and index 2 is out of bounds
  // from here on.
  list.RemoveRow(1);
  EXPECT_EQ(list.Cell(1, 0), "attic:b.qorv");
  EXPECT_THROW(list.Cell(2, 0), OutOfBoundsException);
  EXPECT_THROW(list.SetCellTag(0, -1, "x"), OutOfBoundsException);
  EXPECT_THROW(list.CellCheck(-1, 0), OutOfBoundsException);
  EXPECT_THROW(list.RemoveRow(-1), OutOfBoundsException);
  list.DeleteAllRows();
  EXPECT_EQ(list.ListCount(), 0);
}

TEST(ListBox, TheInitialValueGivesTheHeadingAndRowsAndUnsizedColumnsShareTheRest) {
  ListBox list;
  // Adding the frame on both sides leaves 400 pixels for the columns. The sized ones take 20 +
  // 240, and the other two share the remaining 140, 70 for each.
  list.SetWidth(400 + 2 * static_cast<QTreeWidget*>(list.Widget())->frameWidth());
  list.SetColumnCount(4);
  list.SetHasHeading(true);
  list.SetColumnWidths("20,240");
  // Line breaks separate rows and tabs separate cells. As the list has a heading, the first line
  // fills it and a single row remains, with three cells for four columns.
  list.SetInitialValue("Index\tFont name\tSize\tBold\n-\tSystem\t12");
  EXPECT_EQ(list.Heading(1), "Font name");
  EXPECT_EQ(list.Heading(3), "Bold");
  // Four columns have headings 0 to 3. Asking for one past them throws, while the width of such a
  // column reads 0.
  EXPECT_THROW(list.Heading(4), OutOfBoundsException);
  ASSERT_EQ(list.ListCount(), 1);
  EXPECT_EQ(list.Cell(0, 2), "12");
  EXPECT_EQ(list.ColumnWidth(1), 240);
  EXPECT_EQ(list.ColumnWidth(2), 70);
  EXPECT_EQ(list.ColumnWidth(3), 70);
  EXPECT_EQ(list.ColumnWidth(9), 0) << "a hidden column takes no room";
}

TEST_F(ShownList, CodeRaisesNoCellEventsButAClickReportsItsCellBeforeTheListFlipsTheBox) {
  std::vector<std::string> heard;
  list.CellClick = [&](int32_t row, int32_t column, int32_t x, int32_t y) {
    // The entry ends with the box's state at the time of the event, which shows whether the list
    // has flipped it yet. The row is compared with ListCount first, because a click below the last
    // row reports a row that does not exist.
    heard.push_back("click " + std::to_string(row) + "," + std::to_string(column) + " at " + std::to_string(x) + "," +
                    std::to_string(y) + (row < list.ListCount() && list.CellCheck(row, 0) ? " ticked" : " clear"));
    return false;
  };
  list.CellTextChange = [&](int32_t row, int32_t column) { heard.push_back("edit " + std::to_string(row) + "," + std::to_string(column)); };
  // Both handlers are in place before these changes, so an event raised by code would be heard.
  list.SetCell(1, 1, "Arrows and boxes");
  list.SetCellCheck(1, 0, true);
  list.SetSelected(0, true);
  EXPECT_TRUE(heard.empty());

  // Here y 37 is 12 pixels into row 1: the handler gets positions counted from the cell's corner,
  // not the list's.
  ClickAt(7, 25 + 12);
  EXPECT_EQ(heard, std::vector<std::string>{"click 1,0 at 7,12 ticked"}) << "the click arrives before the box flips";
  EXPECT_FALSE(list.CellCheck(1, 0));
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_FALSE(list.Selected(0));

  heard.clear();
  // Column 1 starts at 20, so x 50 is 30 pixels into it; y 80 is 3 * 25 + 5, hence row 3 although
  // the rows end at 1.
  ClickAt(50, 2 * 25 + 30);
  EXPECT_EQ(heard, std::vector<std::string>{"click 3,1 at 30,5 clear"}) << "below the last row";

  heard.clear();
  list.CellClick = [&](int32_t, int32_t, int32_t, int32_t) { return true; };
  ClickAt(7, 5);
  EXPECT_TRUE(list.CellCheck(0, 0)) << "a click the handler takes is not the list's";
  EXPECT_FALSE(list.Selected(0));
}

// A layer list keeps its current layer's row chosen whatever box is clicked: the release of
// a click the handler took must not select the row the list's own press never saw.
TEST_F(ShownList, AClickTheHandlerTakesSelectsNothingAlsoAfterAnEdit) {
  list.CellClick = [&](int32_t row, int32_t column, int32_t, int32_t) {
    if (column == 0) {
      // The handler flips the box itself; if the list flipped it too, it would end as it began.
      list.SetCellCheck(row, 0, !list.CellCheck(row, 0));
      list.SetListIndex(1);
      return true;
    }
    list.SetListIndex(row);
    return false;
  };
  list.SetListIndex(1);
  // This click is not taken, so it opens the editor on row 1. Typing and Return then close it,
  // which puts the list in the state after an edit that the next click is meant to meet.
  ClickAt(60, 25 + 12);
  auto* editor = list.Widget()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "s");
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(list.ListIndex(), 1);

  ClickAt(7, 12);
  EXPECT_FALSE(list.CellCheck(0, 0));
  EXPECT_EQ(list.ListIndex(), 1) << "the row of the taken click stays unselected";
  EXPECT_FALSE(list.Selected(0));
}

TEST_F(ShownList, TheUsersEditOfATextCellIsReportedOnceWithItsNewText) {
  std::vector<std::pair<int32_t, int32_t>> edits;
  list.CellTextChange = [&](int32_t row, int32_t column) {
    edits.emplace_back(row, column);
    // Read inside the handler, because the cell must already hold the new text when the event is
    // raised.
    EXPECT_EQ(list.Cell(row, column), "Notes");
  };
  ClickAt(60, 25 + 12);
  auto* editor = list.Widget()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr) << "a click on an editable cell opens it";
  // Without selecting all, the typed text could be added to "Arrows" instead of replacing it.
  editor->selectAll();
  QTest::keyClicks(editor, "Notes");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(edits, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
  EXPECT_EQ(list.Cell(1, 1), "Notes");

  ClickAt(60, 12);
  editor = list.Widget()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(edits.size(), 1u) << "closing an editor without a change reports nothing";
}

TEST_F(ShownList, CellsAreDrawnThroughThePaintEventsAlsoBelowTheLastRow) {
  std::vector<int32_t> backgroundRows;
  list.CellBackgroundPaint = [&](Graphics& g, int32_t row, int32_t column) {
    backgroundRows.push_back(row);
    if (column == 1) {
      // The red patch covers x 150 to 200 of the cell, so the pixel at 170, 12 read below lies
      // inside it, clear of the name at the left.
      g.ForeColor = RGB(255, 0, 0);
      g.FillRect(150, 0, 50, 25);
    }
    return false;
  };
  std::vector<std::pair<int32_t, int32_t>> textAt;
  list.CellTextPaint = [&](Graphics& g, int32_t row, int32_t, int32_t x, int32_t y) {
    textAt.emplace_back(x, y);
    // Takes over the text of row 0 alone; for other rows the list draws the text itself.
    if (row != 0) return false;
    g.ForeColor = RGB(0, 0, 255);
    // The square reaches from y - 6 down to y, so the pixel at x + 2, y - 3 checked below is
    // inside it.
    g.FillRect(x, y - 6, 6, 6);
    return true;
  };

  const auto painted = list.CellPicture(0, 1);
  ASSERT_EQ(textAt.size(), 1u);
  const auto [x, y] = textAt[0];
  EXPECT_GT(y, 0);
  EXPECT_LT(y, 25);
  EXPECT_EQ(PixelOf(painted, x + 2, y - 3), qRgb(0, 0, 255)) << "the text handler draws in the cell";
  EXPECT_EQ(PixelOf(painted, 170, 12), qRgb(255, 0, 0)) << "the background handler draws in the cell";
  const auto name = list.CellPicture(1, 1);
  bool dark = false;
  // Stops at x 100, short of the red patch at 150: qGray of pure red is 87, which IsDark would
  // take for text.
  for (int px = 0; px < 100 && !dark; ++px)
    for (int py = 0; py < 25 && !dark; ++py) dark = IsDark(PixelOf(name, px, py));
  EXPECT_TRUE(dark) << "the list draws the text the handler leaves to it";

  // Drops the rows recorded while the cell pictures were made, so what follows comes from painting
  // the widget.
  backgroundRows.clear();
  list.Widget()->grab();
  // Row 3 would start at y 75, below the two real rows but well within the list's height of 200.
  EXPECT_NE(std::find(backgroundRows.begin(), backgroundRows.end(), 3), backgroundRows.end())
      << "the empty rows below the last are painted too";
}
