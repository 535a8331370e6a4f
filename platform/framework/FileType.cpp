/*
 * Builds filter text as Qt's file dialogs parse it: a label, its patterns in parentheses, and ";;"
 * between filters.
 */
#include "FileType.h"

#include "RuntimeException.h"

namespace {
// "jpg;.png; tif" -> "*.jpg *.png *.tif"
std::string Patterns(const std::string& extensions) {
  std::string patterns;
  std::size_t start = 0;
  // At the last piece end is size(), so start becomes size() + 1 and ends the loop.
  while (start <= extensions.size()) {
    std::size_t end = extensions.find(';', start);
    if (end == std::string::npos) end = extensions.size();
    std::string ext = extensions.substr(start, end - start);
    ext.erase(0, ext.find_first_not_of(" ."));
    // For an empty piece find_last_not_of gives npos, whose + 1 wraps to 0, so erase stays in
    // range.
    ext.erase(ext.find_last_not_of(' ') + 1);
    if (!ext.empty()) patterns += (patterns.empty() ? "*." : " *.") + ext;
    start = end + 1;
  }
  return patterns.empty() ? "*" : patterns;
}
}  // namespace

std::string FileType::DialogFilter() const {
  return (Description.empty() ? Name : Description) + " (" + Patterns(Extensions) + ")";
}

std::string JoinDialogFilters(const std::vector<std::shared_ptr<FileType>>& types) {
  std::string joined;
  for (const auto& type : types) {
    joined += (joined.empty() ? "" : ";;") + Deref(type).DialogFilter();
  }
  return joined;
}
