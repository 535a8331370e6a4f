#include "ListBox.h"

#include <algorithm>

#include <QHeaderView>
#include <QTreeWidget>

#include "RuntimeException.h"
#include "StringFunctions.h"

namespace {
QTreeWidget* Tree(const RectControl& control) { return static_cast<QTreeWidget*>(control.Widget()); }
}  // namespace

ListBox::ListBox() : RectControl(new QTreeWidget) {
  QTreeWidget* tree = Tree(*this);
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(false);
  tree->setColumnCount(1);
}

int32_t ListBox::ColumnCount() const { return Tree(*this)->columnCount(); }
void ListBox::SetColumnCount(int32_t count) { Tree(*this)->setColumnCount(std::max(count, 1)); }

void ListBox::AddRow(const std::string& text) { InsertRow(ListCount(), text); }

void ListBox::InsertRow(int32_t index, const std::string& text) {
  if (index < 0 || index > ListCount()) throw OutOfBoundsException();
  auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
  Tree(*this)->insertTopLevelItem(index, item);
  lastIndex_ = index;
}

void ListBox::RequireRow(int32_t index) const {
  if (index < 0 || index >= ListCount()) throw OutOfBoundsException();
}

void ListBox::RemoveRow(int32_t index) {
  RequireRow(index);
  delete Tree(*this)->takeTopLevelItem(index);
}

void ListBox::DeleteAllRows() { Tree(*this)->clear(); }
int32_t ListBox::ListCount() const { return Tree(*this)->topLevelItemCount(); }

std::string ListBox::Cell(int32_t row, int32_t column) const {
  RequireRow(row);
  if (column < 0) throw OutOfBoundsException();
  return Tree(*this)->topLevelItem(row)->text(column).toStdString();
}

void ListBox::SetCell(int32_t row, int32_t column, const std::string& text) {
  RequireRow(row);
  if (column < 0) throw OutOfBoundsException();
  Tree(*this)->topLevelItem(row)->setText(column, QString::fromStdString(text));
}

int32_t ListBox::ListIndex() const {
  const QTreeWidget* tree = Tree(*this);
  const auto selected = tree->selectedItems();
  return selected.isEmpty() ? -1 : tree->indexOfTopLevelItem(selected.first());
}

void ListBox::SetListIndex(int32_t index) {
  QTreeWidget* tree = Tree(*this);
  if (index == -1) {
    tree->clearSelection();
    return;
  }
  RequireRow(index);
  tree->setCurrentItem(tree->topLevelItem(index));
}

int32_t ListBox::ColumnSortDirection(int32_t column) const {
  return std::find(descending_.begin(), descending_.end(), column) != descending_.end() ? -1 : 1;
}

void ListBox::SetColumnSortDirection(int32_t column, int32_t direction) {
  std::erase(descending_, column);
  if (direction < 0) descending_.push_back(column);
}

void ListBox::Sort() {
  if (sortedColumn_ < 0) return;
  QTreeWidget* tree = Tree(*this);
  QList<QTreeWidgetItem*> rows;
  while (tree->topLevelItemCount() > 0) rows.append(tree->takeTopLevelItem(0));
  const int column = sortedColumn_;
  const bool descending = ColumnSortDirection(column) < 0;
  std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    const int32_t order = CompareText(a->text(column).toStdString(), b->text(column).toStdString());
    return descending ? order > 0 : order < 0;
  });
  tree->addTopLevelItems(rows);
}
