/*
 * Keeps the list of recent documents and the submenu that offers them. The main window's list box
 * is the store: column 1 holds the absolute path, column 0 the label made from it, and NbrRecents
 * follows the row count. Adding or deleting changes the rows first, then runs RelabelAndSort, then
 * SetRecentsMenus, which rebuilds the submenu from the sorted labels; another order would show old
 * labels or a wrong count.
 */
#include "ModMenuRecents.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "App.h"
#include "FolderItem.h"
#include "ListBox.h"
#include "MW.h"
#include "MenuItems.h"
#include "RuntimeException.h"
#include "StringFunctions.h"
#include "SubMenu.h"
#include "SystemFunctions.h"
#include "WRecents.h"
#include "ZizurBasic.h"

namespace ModMenuRecents {

namespace {
ListBox& List() { return MW::Instance().LBRecents; }

struct RecentTexts {
  const char* DeleteItem;
  const char* MenuOpenRecent;
  const char* FileList;
  const char* EraseFileList;
  const char* WRecentsTitle;
  const char* RecentFilesLost;
};

// Indexed by ZizurBasic::Langage: 0 English, 1 French, 2 German. The texts are matched to the
// fields by position.
constexpr RecentTexts kRecentTexts[] = {
    {"Erase this item", "Open a recent file", "Recent files list", "Erase the recent files list", "Recent files",
     "You really want to delete the list of recent files ?"},
    {"Effacer cet élément", "Ouvrir un fichier récent", "Liste des fichiers récents",
     "Efface la liste des fichiers récents", "Fichiers récents",
     "Vous voulez vraiment effacer la liste des fichiers récents ?"},
    {"Erase this item", "Letzte Datei öffnen", "Neueste Dateien Liste", "Erase den letzten Dateilisten",
     "Zuletzt geöffneten Dateien", "Sie wollen wirklich die Liste der zuletzt geöffneten Dateien löschen?"},
};

// Makes the map in LabelsOf group labels by CompareText, so two labels it finds equal count as a
// clash even if their bytes were to differ.
struct TextLess {
  bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
};

// Splits a path at the separators and drops empty parts, so a leading separator adds none: with
// "/" as separator, /a/b.q gives "a" and "b.q". When no separator is left, the minimum turns npos
// into the path's end, and the next start lies beyond it, which ends the loop.
std::vector<std::string> Folders(const std::string& path) {
  std::vector<std::string> parts;
  const std::string separator = ZizurBasic::GetOSSeparator();
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find(separator, start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + separator.size();
  }
  return parts;
}

// The last `depth` parts of the path; all of them give the absolute path itself.
std::string LabelOfDepth(const std::vector<std::string>& parts, size_t depth, const std::string& path) {
  if (depth >= parts.size()) return path;
  std::string label = parts[parts.size() - depth];
  for (size_t i = parts.size() - depth + 1; i < parts.size(); ++i) label += ZizurBasic::GetOSSeparator() + parts[i];
  return label;
}

// Labels every row from its path again (a new or removed entry can change the labels of
// others), then sorts on the labels.
void RelabelAndSort() {
  ListBox& list = List();
  std::vector<std::string> paths;
  paths.reserve(static_cast<size_t>(list.ListCount()));
  for (int32_t row = 0; row < list.ListCount(); ++row) paths.push_back(list.Cell(row, 1));
  const std::vector<std::string> labels = LabelsOf(paths);
  for (int32_t row = 0; row < list.ListCount(); ++row) list.SetCell(row, 0, labels[static_cast<size_t>(row)]);
  // AppendRow and RemoveRow leave the count alone; it is brought up to date here. The sort that
  // follows can move rows, so a row number taken before this call may name another entry after it.
  NbrRecents = list.ListCount();
  list.SetColumnSortDirection(0, 1);
  list.SetSortedColumn(0);
  list.Sort();
}

// Leaves the label empty and the row uncounted until RelabelAndSort runs, which lets several rows
// be added for one relabelling.
void AppendRow(const std::string& path) {
  ListBox& list = List();
  list.AddRow("");
  list.SetCell(list.LastIndex(), 1, path);
}
}  // namespace

std::vector<std::string> LabelsOf(const std::vector<std::string>& paths) {
  std::vector<std::vector<std::string>> parts;
  parts.reserve(paths.size());
  for (const std::string& path : paths) parts.push_back(Folders(path));
  // Labels start as the containing folder and the file name.
  std::vector<size_t> depth(paths.size(), 2);
  std::vector<std::string> labels(paths.size());
  // Each pass lengthens all clashing labels by one folder and tries again. /u/a/x/p.q and
  // /u/b/x/p.q both start as x/p.q, then become a/x/p.q and b/x/p.q, and the next check finds no
  // clash.
  for (bool changed = true; changed;) {
    changed = false;
    std::map<std::string, std::vector<size_t>, TextLess> same;
    for (size_t i = 0; i < paths.size(); ++i) {
      labels[i] = LabelOfDepth(parts[i], depth[i], paths[i]);
      same[labels[i]].push_back(i);
    }
    for (const auto& [label, rows] : same) {
      if (rows.size() < 2) continue;
      for (size_t i : rows) {
        // A label that already shows the whole path cannot grow. This limit ends the loop even
        // when the same path is given twice.
        if (depth[i] >= parts[i].size()) continue;
        ++depth[i];
        changed = true;
      }
    }
  }
  return labels;
}

void InitRecents(int32_t index) {
  // An empty list gets no submenu. Otherwise an empty one is inserted without removing an earlier
  // one, which is why SetRecentsMenus removes it first.
  if (NbrRecents <= 0) return;
  auto item = std::make_shared<MenuItem>();
  item->SetTextWithMnemonic(MenuOpenRecentText);
  item->Name = "MenuRecent";
  MenuRecents = item;
  Deref(FichierMenu()).Insert(index, item);
}

void SetRecentsMenus() {
  MenuItem& file = Deref(FichierMenu());
  // The name is checked because, after the list has been emptied, another command may stand at
  // this position and must not be removed.
  if (file.Count() > 2 && MenuRecentIndex < file.Count() && TextEquals(file.Item(MenuRecentIndex)->Name, "MenuRecent"))
    file.Remove(MenuRecentIndex);
  if (NbrRecents <= 0) return;
  InitRecents(MenuRecentIndex);
  // Entries are numbered from 1 while rows count from 0. With three documents, they take 1 to 3,
  // the separator 4 and the erase command 5.
  for (int32_t i = 1; i <= NbrRecents; ++i)
    MenuRecents->Append(std::make_shared<SubMenu>(RecentLabel(i - 1), i));
  MenuRecents->Append(std::make_shared<SubMenu>("-", NbrRecents + 1));
  MenuRecents->Append(std::make_shared<SubMenu>(StrEraseFileList, NbrRecents + 2));
}

// Paths are compared as the file system does, letter case included: /a/Plan.qorv and
// /a/plan.qorv are two documents.
bool NoEntryExists(const std::string& key, int32_t& index) {
  // The answer is true when the path is absent; false means found, with its row in index. Only the
  // NbrRecents counted rows are searched.
  index = -1;
  for (int32_t row = 0; row < NbrRecents; ++row) {
    if (List().Cell(row, 1) == key) {
      index = row;
      return false;
    }
  }
  return true;
}

void AddInRecents(const std::shared_ptr<FolderItem>& f) {
  const std::string path = Deref(f).AbsolutePath();
  int32_t index = -1;
  // A document already listed adds no row, but the submenu is still rebuilt.
  if (NoEntryExists(path, index)) {
    AppendRow(path);
    RelabelAndSort();
  }
  SetRecentsMenus();
}

void AddAllInRecents(const std::vector<std::shared_ptr<FolderItem>>& files) {
  if (files.empty()) return;
  // Rows appended in the loop are not counted yet, so NoEntryExists would miss them. This set
  // takes the listed paths and each new one, and so also stops a path that occurs twice in files.
  std::unordered_set<std::string> listed;
  for (int32_t row = 0; row < NbrRecents; ++row) listed.insert(RecentPath(row));
  for (const auto& f : files)
    if (const std::string path = Deref(f).AbsolutePath(); listed.insert(path).second) AppendRow(path);
  RelabelAndSort();
  SetRecentsMenus();
}

void DeleteRecent(const std::shared_ptr<FolderItem>& f) {
  int32_t index = -1;
  if (!NoEntryExists(Deref(f).AbsolutePath(), index)) DeleteRecentRow(index);
}

void DeleteRecentRow(int32_t row) {
  List().RemoveRow(row);
  // Removing a row can shorten other labels: once /u/b/x/p.q is gone, /u/a/x/p.q is plain x/p.q
  // again.
  RelabelAndSort();
  // The index counts rows, which have just shifted, so it is set to none.
  IndexDefaultRecent = -1;
  SetRecentsMenus();
}

std::string RecentLabel(int32_t row) { return List().Cell(row, 0); }
std::string RecentPath(int32_t row) { return List().Cell(row, 1); }

bool EraseListAfterAsking(const std::string& title) {
  if (MsgBox(StrRecentFilesLost, MsgBoxKind::CautionYesNo, title) != MsgBoxAnswer::Yes) return false;
  // The list is emptied before the preferences are written, so the file stores no paths. Any
  // answer but Yes leaves everything as it was.
  ClearRecents();
  SetRecentsMenus();
  App::Instance().WritePreferences();
  return true;
}

// Leaves the submenu as it is; the caller has to run SetRecentsMenus afterwards, as
// EraseListAfterAsking does.
void ClearRecents() {
  NbrRecents = 0;
  List().DeleteAllRows();
}

void SetLangageRecent() {
  const int32_t langage = ZizurBasic::Langage;
  // A language without a row in the table keeps the texts already in use.
  if (langage < 0 || langage >= static_cast<int32_t>(std::size(kRecentTexts))) return;
  const RecentTexts& texts = kRecentTexts[langage];
  StrDeleteItem = texts.DeleteItem;
  // Only stored here: a submenu already built keeps its old wording until SetRecentsMenus builds
  // it again, whereas the window title below is set at once.
  MenuOpenRecentText = texts.MenuOpenRecent;
  StrFileList = texts.FileList;
  StrEraseFileList = texts.EraseFileList;
  WRecents::Instance().SetTitle(texts.WRecentsTitle);
  StrRecentFilesLost = texts.RecentFilesLost;
}

}  // namespace ModMenuRecents
