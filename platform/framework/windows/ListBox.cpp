/*
 * Runs a list on a flat QTreeWidget whose items hold the texts, tags, types and check states,
 * while PaintCell draws the cells into pictures. A press goes from ListBoxView to UserPressed,
 * which asks CellClick; only if that declines do Qt's selection, the check flip or the editor
 * follow. The delegate draws the filled rows and reports finished edits through UserEdited.
 * Requested column widths are remembered and applied again whenever the column count, the request
 * or the control's size changes.
 */
#include "ListBox.h"

#include <algorithm>
#include <utility>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "Graphics.h"
#include "PaintSurface.h"
#include "Picture.h"
#include "RaiseEvent.h"
#include "RuntimeException.h"
#include "StringFunctions.h"

namespace {
// Where a cell keeps what is not its text; beyond the shown columns too.
constexpr int TagRole = Qt::UserRole;
// A cell without a stored type or check yields an invalid variant, which reads as 0 (Default) and
// as false, so new rows need no setup.
constexpr int TypeRole = Qt::UserRole + 1;
constexpr int CheckRole = Qt::UserRole + 2;

// Each row is editable as far as Qt knows, since editItem needs that flag; which cells the user
// can really edit is decided in Press by their type.
constexpr Qt::ItemFlags RowFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The list's rows. It draws nothing of its own: every cell, and the cells of the empty rows
// below the last, are drawn by the ListBox.
class ListBoxView : public QTreeWidget {
public:
  explicit ListBoxView(ListBox* list) : list_(list) {}

  using QTreeWidget::indexFromItem;

protected:
  void mousePressEvent(QMouseEvent* event) override { Press(event, false); }
  // The second press of a double click is a click like the first.
  void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event, true); }
  // The moves and release of a press the handler took are not the list's either: from what it
  // kept of an earlier press, the list would select the row under the release.
  void mouseMoveEvent(QMouseEvent* event) override {
    if (pressTaken_) event->accept();
    else QTreeWidget::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Reads and clears the flag in one step, so a taken press swallows just its own release.
    if (std::exchange(pressTaken_, false)) event->accept();
    else QTreeWidget::mouseReleaseEvent(event);
  }

  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    PaintEmptyRows();
  }

private:
  void Press(QMouseEvent* event, bool secondClick) {
    const QPoint at = event->position().toPoint();
    pressTaken_ = false;
    if (event->button() != Qt::LeftButton) {
      QTreeWidget::mousePressEvent(event);
      return;
    }
    if (list_->UserPressed(at.x(), at.y())) {
      pressTaken_ = true;
      event->accept();
      return;
    }
    if (secondClick) QTreeWidget::mouseDoubleClickEvent(event);
    else QTreeWidget::mousePressEvent(event);
    // The item is looked up after CellClick and Qt's handling, not before: a handler may have
    // added or removed rows, and an earlier pointer could be dangling.
    QTreeWidgetItem* item = itemAt(at);
    const int column = header()->logicalIndexAt(at.x());
    if (!item || column < 0) return;
    const int type = item->data(column, TypeRole).toInt();
    if (type == ListBoxCellType::CheckBox) {
      // A double click arrives as two presses and so flips the box twice, leaving it as it was.
      item->setData(column, CheckRole, !item->data(column, CheckRole).toBool());
    } else if (type == ListBoxCellType::TextField) {
      editItem(item, column);
    }
  }

  void PaintEmptyRows() {
    const int height = list_->DefaultRowHeight();
    if (height <= 0) return;
    const int count = topLevelItemCount();
    // bottom() is the last pixel inside the row, hence the + 1. Three rows of 20 end at pixel 59,
    // so in a viewport 100 high the empty rows 3 and 4 are drawn at 60 and 80. Row numbers
    // continue from the count, which lets a background handler carry a stripe pattern on.
    int top = count > 0 ? visualItemRect(topLevelItem(count - 1)).bottom() + 1 : 0;
    QPainter painter(viewport());
    for (int row = count; top < viewport()->height(); ++row, top += height) {
      for (int column = 0; column < columnCount(); ++column) {
        const int width = header()->sectionSize(column);
        if (width <= 0) continue;
        Picture cell(width, height);
        list_->PaintCell(*cell.Graphics(), row, column, false);
        cell.Surface().EndPainting();
        painter.drawImage(header()->sectionViewportPosition(column), top, cell.Surface().Image());
      }
    }
  }

  ListBox* list_;
  bool pressTaken_ = false;
};

class ListBoxDelegate : public QStyledItemDelegate {
public:
  ListBoxDelegate(ListBox* list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}

  // Each cell gets a picture of its own, so the paint handlers work in coordinates that start at
  // (0, 0) wherever the cell lies. The tree has no nested items, so index.row() is the list's row
  // number.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect rect = option.rect;
    if (rect.isEmpty()) return;
    Picture cell(rect.width(), rect.height());
    list_->PaintCell(*cell.Graphics(), index.row(), index.column(), option.state & QStyle::State_Selected);
    cell.Surface().EndPainting();
    painter->drawImage(rect.topLeft(), cell.Surface().Image());
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), list_->DefaultRowHeight()};
  }

  // Qt commits an edit ended by Return through a queued call: it is committed here at once, so
  // that CellTextChange comes inside the key press that ended the edit.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The commit must come first, since closing the editor disposes of it. Returning true
        // keeps the key from the base class, which would queue a second commit.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
  }

  // Only the user's edits come here; code writes cells directly.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    // The old text is read before the base class overwrites it; an edit that leaves the text as it
    // was raises no CellTextChange.
    const QString before = index.data().toString();
    QStyledItemDelegate::setModelData(editor, model, index);
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && line->text() != before) list_->UserEdited(index.row(), index.column());
  }

private:
  ListBox* list_;
};

// The view receives this before the list's own members exist, so its constructor may only store
// the pointer.
ListBox::ListBox() : RectControl(new ListBoxView(this)) {
  view_ = static_cast<ListBoxView*>(Widget());
  view_->setHeaderHidden(true);
  view_->setRootIsDecorated(false);
  view_->setColumnCount(1);
  view_->setUniformRowHeights(true);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // With no triggers, neither a key nor a double click opens an editor by itself; Press does so,
  // for TextField cells alone.
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setDragDropMode(QAbstractItemView::NoDragDrop);
  view_->setDragEnabled(false);
  view_->setItemDelegate(new ListBoxDelegate(this, view_));
  // A stretched last section would override the width computed for it.
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionResizeMode(QHeaderView::Fixed);
  view_->header()->setSectionsMovable(false);
  // Without this the style's minimum would widen narrow columns, and a width of 0 could not hide
  // one.
  view_->header()->setMinimumSectionSize(0);
}

int32_t ListBox::ColumnCount() const { return view_->columnCount(); }

void ListBox::SetColumnCount(int32_t count) {
  view_->setColumnCount(std::max(count, 1));
  ApplyColumnWidths();
}

void ListBox::SetColumnWidths(const std::string& widths) {
  widths_.clear();
  for (const QString& field : ToQt(widths).split(',')) {
    bool number = false;
    const int width = field.trimmed().toInt(&number);
    // A field that is no number, or a negative one, is stored as -1 and shares the rest: "20,*,60"
    // becomes 20, -1, 60.
    widths_.push_back(number && width >= 0 ? width : -1);
  }
  ApplyColumnWidths();
}

// Works in two passes: the first adds up the given widths and counts the columns without one, the
// second sizes the sections. Entries beyond the column count are ignored but kept, and take effect
// if columns are added later.
void ListBox::ApplyColumnWidths() {
  const int32_t columns = ColumnCount();
  int32_t given = 0;
  int32_t sharing = 0;
  for (int32_t c = 0; c < columns; ++c) {
    const int32_t width = c < static_cast<int32_t>(widths_.size()) ? widths_[c] : -1;
    if (width >= 0) given += width;
    else ++sharing;
  }
  // The frame is taken off on both sides. With 400 pixels inside it, widths 20, -1, 60 and four
  // columns, 80 are given and two columns share 320, so each gets 160. When the given widths
  // already exceed the list, the sharing columns get 0.
  const int32_t share = sharing > 0 ? std::max(0, (view_->width() - 2 * view_->frameWidth() - given) / sharing) : 0;
  for (int32_t c = 0; c < columns; ++c) {
    const int32_t width = c < static_cast<int32_t>(widths_.size()) ? widths_[c] : -1;
    view_->header()->resizeSection(c, width >= 0 ? width : share);
  }
}

int32_t ListBox::ColumnWidth(int32_t column) const {
  if (column < 0) throw OutOfBoundsException();
  // Columns beyond the shown ones exist but take no room, so they answer 0 instead of throwing.
  return column < ColumnCount() ? view_->header()->sectionSize(column) : 0;
}

void ListBox::SetColumnsResizable(bool resizable) {
  view_->header()->setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool ListBox::HasHeading() const { return !view_->isHeaderHidden(); }
void ListBox::SetHasHeading(bool has) { view_->setHeaderHidden(!has); }

std::string ListBox::Heading(int32_t column) const {
  if (column < 0 || column >= ColumnCount()) throw OutOfBoundsException();
  return view_->headerItem()->text(column).toStdString();
}

// The heading item would add columns for a title beyond the last one.
void ListBox::SetHeading(int32_t column, const std::string& title) {
  if (column < 0 || column >= ColumnCount()) throw OutOfBoundsException();
  view_->headerItem()->setText(column, ToQt(title));
}

void ListBox::SetInitialValue(const std::string& text) {
  // "\r\n" stands first in the pattern so that it counts as one break, not two with an empty line
  // between.
  const QStringList lines = ToQt(text).split(QRegularExpression("\r\n|\r|\n"));
  for (qsizetype line = 0; line < lines.size(); ++line) {
    const QStringList cells = lines[line].split('\t');
    if (line == 0 && HasHeading()) {
      for (qsizetype c = 0; c < cells.size() && c < ColumnCount(); ++c) SetHeading(static_cast<int32_t>(c), cells[c].toStdString());
      continue;
    }
    // A final line break leaves an empty last piece, which makes no row; an empty line further up
    // does make one. "A\tB\r\nC\r\n" gives two rows when there is no heading.
    if (lines[line].isEmpty() && line == lines.size() - 1) break;
    AddRow(cells[0].toStdString());
    // AddRow has just set lastIndex_ to the new row. Cells past the shown columns are stored as
    // hidden ones.
    for (qsizetype c = 1; c < cells.size(); ++c) SetCell(lastIndex_, static_cast<int32_t>(c), cells[c].toStdString());
  }
}

void ListBox::SetDefaultRowHeight(int32_t height) {
  // The height must stay at least 1, because UserPressed divides by it and PaintEmptyRows steps by
  // it. The new layout is needed as the view measures one row and uses that height for all.
  rowHeight_ = std::max(height, 1);
  view_->doItemsLayout();
}

void ListBox::SetGridLinesHorizontal(int32_t style) {
  gridHorizontal_ = style;
  view_->viewport()->update();
}

void ListBox::SetGridLinesVertical(int32_t style) {
  gridVertical_ = style;
  view_->viewport()->update();
}

void ListBox::SetScrollBarVertical(bool shown) {
  view_->setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ListBox::SetScrollBarHorizontal(bool shown) {
  view_->setHorizontalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ListBox::AddRow(const std::string& text) { InsertRow(ListCount(), text); }

void ListBox::InsertRow(int32_t index, const std::string& text) {
  if (index < 0 || index > ListCount()) throw OutOfBoundsException();
  auto* item = new QTreeWidgetItem(QStringList{ToQt(text)});
  item->setFlags(RowFlags);
  view_->insertTopLevelItem(index, item);
  lastIndex_ = index;
}

void ListBox::RequireRow(int32_t index) const {
  if (index < 0 || index >= ListCount()) throw OutOfBoundsException();
}

void ListBox::RemoveRow(int32_t index) {
  RequireRow(index);
  // Taking the item out passes its ownership to the caller, so it is deleted here.
  delete view_->takeTopLevelItem(index);
}

void ListBox::DeleteAllRows() { view_->clear(); }
int32_t ListBox::ListCount() const { return view_->topLevelItemCount(); }

// Checks the row at both ends but the column only against negative numbers, since a row may hold
// cells beyond the shown columns.
QTreeWidgetItem* ListBox::RowOfCell(int32_t row, int32_t column) const {
  RequireRow(row);
  if (column < 0) throw OutOfBoundsException();
  return view_->topLevelItem(row);
}

std::string ListBox::Cell(int32_t row, int32_t column) const { return RowOfCell(row, column)->text(column).toStdString(); }
void ListBox::SetCell(int32_t row, int32_t column, const std::string& text) { RowOfCell(row, column)->setText(column, ToQt(text)); }

std::string ListBox::CellTag(int32_t row, int32_t column) const {
  return RowOfCell(row, column)->data(column, TagRole).toString().toStdString();
}

void ListBox::SetCellTag(int32_t row, int32_t column, const std::string& tag) {
  RowOfCell(row, column)->setData(column, TagRole, ToQt(tag));
}

int32_t ListBox::CellType(int32_t row, int32_t column) const { return RowOfCell(row, column)->data(column, TypeRole).toInt(); }
void ListBox::SetCellType(int32_t row, int32_t column, int32_t type) { RowOfCell(row, column)->setData(column, TypeRole, type); }
bool ListBox::CellCheck(int32_t row, int32_t column) const { return RowOfCell(row, column)->data(column, CheckRole).toBool(); }

void ListBox::SetCellCheck(int32_t row, int32_t column, bool checked) {
  RowOfCell(row, column)->setData(column, CheckRole, checked);
}

int32_t ListBox::ListIndex() const {
  const auto rows = view_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::SetListIndex(int32_t index) {
  if (index == -1) {
    view_->clearSelection();
    return;
  }
  SetSelected(index, true);
}

bool ListBox::Selected(int32_t row) const {
  RequireRow(row);
  return view_->topLevelItem(row)->isSelected();
}

void ListBox::SetSelected(int32_t row, bool selected) {
  RequireRow(row);
  const QModelIndex index = view_->indexFromItem(view_->topLevelItem(row));
  const auto flags = selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect;
  view_->selectionModel()->select(index, flags | QItemSelectionModel::Rows);
  // Moves the current row along, so that the arrow keys continue from it; NoUpdate leaves the
  // selection just made untouched.
  if (selected) view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

int32_t ListBox::ColumnSortDirection(int32_t column) const {
  return std::find(descending_.begin(), descending_.end(), column) != descending_.end() ? -1 : 1;
}

void ListBox::SetColumnSortDirection(int32_t column, int32_t direction) {
  // Removing the column first keeps it from being listed twice. A direction of 0 counts as
  // ascending.
  std::erase(descending_, column);
  if (direction < 0) descending_.push_back(column);
}

// The rows leave the list and come back in order in one step each, so sorting a long list
// costs its comparisons alone.
void ListBox::Sort() {
  if (sortedColumn_ < 0) return;
  const int column = sortedColumn_;
  const bool descending = ColumnSortDirection(column) < 0;
  // From here until addTopLevelItems the items belong to no tree, so nothing in between may return
  // early. Leaving the model also drops the selection.
  QList<QTreeWidgetItem*> items = view_->invisibleRootItem()->takeChildren();
  std::vector<std::pair<std::string, QTreeWidgetItem*>> rows;
  rows.reserve(items.size());
  for (QTreeWidgetItem* item : items) rows.emplace_back(item->text(column).toStdString(), item);
  // Texts were converted once per row, not per comparison. Equal rows keep their order in both
  // directions, because descending swaps the test instead of reversing the result; sorting by a
  // minor column and then a major one therefore orders by both.
  std::stable_sort(rows.begin(), rows.end(), [descending](const auto& a, const auto& b) {
    const int32_t order = CompareText(a.first, b.first);
    return descending ? order > 0 : order < 0;
  });
  for (qsizetype i = 0; i < items.size(); ++i) items[i] = rows[i].second;
  view_->addTopLevelItems(items);
}

// Paints in a fixed order, each step over the last. For a row at or beyond ListCount the item is
// null, and only the background, its event and the grid lines remain.
void ListBox::PaintCell(Graphics& g, int32_t row, int32_t column, bool selected) {
  const QPalette& palette = view_->palette();
  const QColor back = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
  g.ForeColor = RGB(back.red(), back.green(), back.blue());
  g.FillRect(0, 0, g.Width(), g.Height());
  RaiseQuestion(CellBackgroundPaint, g, row, column);

  QTreeWidgetItem* item = row < ListCount() ? view_->topLevelItem(row) : nullptr;
  if (item && item->data(column, TypeRole).toInt() == ListBoxCellType::CheckBox) {
    if (QPainter* painter = g.Painter()) {
      QStyleOptionButton box;
      const int side = view_->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view_);
      box.rect = QRect(std::max(0, (g.Width() - side) / 2), (g.Height() - side) / 2, side, side);
      box.state = QStyle::State_Enabled | (item->data(column, CheckRole).toBool() ? QStyle::State_On : QStyle::State_Off);
      view_->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, view_);
      g.Surface().MarkChanged();
    }
  } else if (item) {
    const QColor text = selected ? palette.color(QPalette::HighlightedText) : QColor(TextColor().Red, TextColor().Green, TextColor().Blue);
    // Colour and font are set after CellBackgroundPaint, which may have changed them, and before
    // CellTextPaint, which can then draw in the list's style without setting them.
    g.ForeColor = RGB(text.red(), text.green(), text.blue());
    g.TextFont = TextFont();
    g.TextSize = static_cast<int32_t>(TextSize());
    g.Bold = Bold();
    g.Italic = Italic();
    g.Underline = Underline();
    const int32_t x = 4;
    // DrawString takes a baseline. In a cell 20 high, a text height of 14 and an ascent of 11 give
    // 3 + 11 = 14.
    const int32_t y = (g.Height() - g.TextHeight()) / 2 + g.TextAscent();
    if (!RaiseQuestion(CellTextPaint, g, row, column, x, y)) g.DrawString(item->text(column).toStdString(), x, y);
  }

  g.PenWidth = 1;
  g.PenHeight = 1;
  g.ForeColor = RGB(0xC0, 0xC0, 0xC0);
  const auto drawGrid = [&g](int32_t style, bool horizontal) {
    if (style == ListBoxGrid::Default || style == ListBoxGrid::None) return;
    const int32_t thickness = style == ListBoxGrid::ThickSolid ? 2 : 1;
    const int32_t length = horizontal ? g.Width() : g.Height();
    // Dotted lines advance by 2 and fill 1, so a length of 5 gets pixels 0, 2 and 4; the solid
    // styles advance by the full length and fill once.
    for (int32_t at = 0; at < length; at += style == ListBoxGrid::ThinDotted ? 2 : length) {
      const int32_t run = style == ListBoxGrid::ThinDotted ? 1 : length;
      if (horizontal) g.FillRect(at, g.Height() - thickness, run, thickness);
      else g.FillRect(g.Width() - thickness, at, thickness, run);
    }
  };
  drawGrid(gridHorizontal_, true);
  drawGrid(gridVertical_, false);
}

std::shared_ptr<Picture> ListBox::CellPicture(int32_t row, int32_t column) {
  if (row < 0 || column < 0) throw OutOfBoundsException();
  auto cell = std::make_shared<Picture>(ColumnWidth(column), rowHeight_);
  // A column of width 0 gives an empty picture and raises no paint events. The row is compared
  // with ListCount first because Selected throws for an empty row.
  if (cell->Width() > 0) PaintCell(*cell->Graphics(), row, column, row < ListCount() && Selected(row));
  return cell;
}

// Finds the cell under the press and passes CellClick the position inside it. Without a handler,
// or right of the last column, it returns false and the list handles the press itself.
bool ListBox::UserPressed(int32_t x, int32_t y) {
  const int column = view_->header()->logicalIndexAt(x);
  if (column < 0 || !CellClick) return false;
  const int32_t count = ListCount();
  int32_t row = -1;
  int32_t top = 0;
  if (QTreeWidgetItem* item = view_->itemAt(x, y)) {
    row = view_->indexOfTopLevelItem(item);
    top = view_->visualItemRect(item).top();
  } else {
    const int32_t bottom = count > 0 ? view_->visualItemRect(view_->topLevelItem(count - 1)).bottom() + 1 : 0;
    if (y < bottom) return false;
    // With three rows of 20 ending at 60, a press at y = 95 is in row 3 + 35 / 20 = 4, whose top
    // is 80, so the handler gets y = 15.
    row = count + (y - bottom) / rowHeight_;
    top = bottom + (row - count) * rowHeight_;
  }
  return RaiseQuestion(CellClick, row, column, x - view_->header()->sectionViewportPosition(column), y - top);
}

void ListBox::UserEdited(int32_t row, int32_t column) { RaiseEvent(CellTextChange, row, column); }
