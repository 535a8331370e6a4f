#pragma once
// The recent documents, kept in the main window's hidden list box MW.LBRecents: column 0 the
// entry's key (parent folder name, separator, file name), column 1 the absolute path, rows
// sorted on the key, no two rows with the same key. The preferences file stores them.
// The Open Recent submenu that shows them comes with the recent-files window.

#include <cstdint>
#include <memory>
#include <string>

class FolderItem;

namespace ModMenuRecents {

inline int32_t NbrRecents = 0;
// Kept for the preferences file only; -1 for none, and again -1 when an entry is removed.
inline int32_t IndexDefaultRecent = -1;
// Where the Open Recent item goes in the File menu.
inline int32_t MenuRecentIndex = 3;

// The key of a document: its parent folder's name, the path separator and its name.
std::string RecentKey(const std::shared_ptr<FolderItem>& f);
// True when no row has the key; otherwise false with index set to that row.
bool NoEntryExists(const std::string& key, int32_t& index);
// Adds the document unless an entry with its key is there already.
void AddInRecents(const std::shared_ptr<FolderItem>& f);
void DeleteRecent(const std::shared_ptr<FolderItem>& f);
// The absolute path of entry row (0 to NbrRecents - 1).
std::string RecentPath(int32_t row);
// Forgets every entry.
void ClearRecents();

}  // namespace ModMenuRecents
