#pragma once
// The recent documents, kept in the main window's hidden list box MW.LBRecents, and shown as
// the Open Recent submenu of the File menu and in the window WRecents.
//
// A row is one document: column 0 its label (the parent folder's name, the path separator and
// the file's name; where two labels would be equal, each takes as many more of its folders as
// it needs to tell them apart), column 1 its absolute path. The path is the entry's key, so two
// documents of the same name in folders of the same name are two entries, each opening its
// own file. Rows are sorted on the label, ignoring letter case. The preferences file stores
// the paths; none of these operations writes it, except clearing the list at the user's word.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FolderItem;
class MenuItem;

namespace ModMenuRecents {

inline int32_t NbrRecents = 0;
// Kept for the preferences file only; -1 for none, and again -1 when an entry is removed.
inline int32_t IndexDefaultRecent = -1;
// Where the Open Recent item goes in the File menu.
inline int32_t MenuRecentIndex = 3;
// The Open Recent item made last by InitRecents, parent of the entries.
inline std::shared_ptr<MenuItem> MenuRecents;

// The texts of the recent-files interface in the language in force (SetLangageRecent).
inline std::string MenuOpenRecentText;
inline std::string StrFileList;
inline std::string StrEraseFileList;
inline std::string StrRecentFilesLost;
inline std::string StrDeleteItem;

// With entries in the list, puts a new, empty Open Recent item at index of the File menu.
void InitRecents(int32_t index);
// Takes the Open Recent item (or its placeholder) out of the File menu and, when the list has
// entries, puts in a new one: an entry per row tagged 1 to NbrRecents, a separator and the
// clear-list entry.
void SetRecentsMenus();

// Adds the document unless it is listed already; the submenu is rebuilt either way.
void AddInRecents(const std::shared_ptr<FolderItem>& f);
// Adds the documents the preferences file lists, then labels, sorts and builds the submenu
// once: the start-up's cost does not grow with the square of the list. No documents, no
// change: the File menu keeps its placeholder.
void AddAllInRecents(const std::vector<std::shared_ptr<FolderItem>>& files);
// True when no row holds the path (the key); otherwise false with index set to that row.
bool NoEntryExists(const std::string& key, int32_t& index);
// Removes the document's entry, if it has one, and rebuilds the submenu.
void DeleteRecent(const std::shared_ptr<FolderItem>& f);
// Removes entry row (0 to NbrRecents - 1) and rebuilds the submenu.
void DeleteRecentRow(int32_t row);

// The label and the absolute path of entry row (0 to NbrRecents - 1).
std::string RecentLabel(int32_t row);
std::string RecentPath(int32_t row);

// Asks whether to clear the list (title: the question box's title); on Yes empties it,
// rebuilds the submenu and writes the preferences file at once. True when it was cleared.
bool EraseListAfterAsking(const std::string& title);
// Forgets every entry; the submenu stays as it is until the next SetRecentsMenus.
void ClearRecents();

// The five texts and the title of WRecents for ZizurBasic.Langage; another value changes
// nothing.
void SetLangageRecent();

// The labels of documents given by their absolute paths, in the same order: the parent
// folder and the name, more folders where two would read the same.
std::vector<std::string> LabelsOf(const std::vector<std::string>& paths);

}  // namespace ModMenuRecents
