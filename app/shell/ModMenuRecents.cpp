#include "ModMenuRecents.h"

#include "FolderItem.h"
#include "ListBox.h"
#include "MW.h"
#include "RuntimeException.h"
#include "StringFunctions.h"
#include "ZizurBasic.h"

namespace ModMenuRecents {

namespace {
ListBox& List() { return MW::Instance().LBRecents; }

void Resort() {
  ListBox& list = List();
  NbrRecents = list.ListCount();
  list.SetSortedColumn(0);
  list.SetColumnSortDirection(0, 1);
  list.Sort();
}
}  // namespace

std::string RecentKey(const std::shared_ptr<FolderItem>& f) {
  const FolderItem& file = Deref(f);
  const auto parent = file.Parent();
  return (parent ? parent->Name() : std::string()) + ZizurBasic::GetOSSeparator() + file.Name();
}

bool NoEntryExists(const std::string& key, int32_t& index) {
  index = -1;
  for (int32_t row = 0; row < NbrRecents; ++row) {
    if (TextEquals(List().Cell(row, 0), key)) {
      index = row;
      return false;
    }
  }
  return true;
}

void AddInRecents(const std::shared_ptr<FolderItem>& f) {
  const std::string key = RecentKey(f);
  int32_t index = -1;
  if (!NoEntryExists(key, index)) return;
  ListBox& list = List();
  list.AddRow(key);
  list.SetCell(list.LastIndex(), 1, f->AbsolutePath());
  Resort();
}

void DeleteRecent(const std::shared_ptr<FolderItem>& f) {
  int32_t index = -1;
  if (NoEntryExists(RecentKey(f), index)) return;
  List().RemoveRow(index);
  Resort();
  IndexDefaultRecent = -1;
}

std::string RecentPath(int32_t row) { return List().Cell(row, 1); }

void ClearRecents() {
  List().DeleteAllRows();
  NbrRecents = 0;
}

}  // namespace ModMenuRecents
