#pragma once
// The folder the program's own files are shipped in: interface pictures, help documents.
// PLUMARO_RESOURCES names it when set; otherwise it is share/plumaro beside the installed
// bin/ folder, or else resources/ of the build tree, so the program and its tests run where
// they were built.

#include <memory>

class FolderItem;

// Nil when the folder that applies does not exist.
std::shared_ptr<FolderItem> ResourcesFolder();
