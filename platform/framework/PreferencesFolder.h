#pragma once
// The user's folder of program settings: $XDG_CONFIG_HOME when it names an absolute path,
// otherwise ".config" in the home folder. The folder need not exist.

#include <memory>

class FolderItem;

std::shared_ptr<FolderItem> PreferencesFolder();
