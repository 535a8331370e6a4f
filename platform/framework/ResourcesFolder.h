#pragma once
// The folder the program's own files are shipped in: interface pictures, help documents.
// PLUMARO_RESOURCES names it when set; otherwise it is share/plumaro beside the installed
// bin/ folder, or else resources/ of the build tree, so the program and its tests run where
// they were built.

#include <memory>

class FolderItem;

// Nil when the folder that applies does not exist.
std::shared_ptr<FolderItem> ResourcesFolder();
// The folder the program was shipped with, whatever PLUMARO_RESOURCES names: what the program
// trusts (the key its updates are checked with) is read from there alone. Nil when it does not
// exist.
std::shared_ptr<FolderItem> ShippedResourcesFolder();
