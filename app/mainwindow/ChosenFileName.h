#pragma once
// The file a save dialog returned, named so that it opens again as what is written into it.

#include <memory>
#include <string>
#include <vector>

class FolderItem;

// The chosen file when its name ends in one of the extensions (ignoring case); otherwise the
// file of that name with the first extension added. Nil when the added extension would replace
// another file and the user does not want it replaced.
std::shared_ptr<FolderItem> WithExtension(const std::shared_ptr<FolderItem>& chosen,
                                          const std::vector<std::string>& extensions);
