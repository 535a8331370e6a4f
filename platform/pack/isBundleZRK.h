#pragma once
// Whether a folder is a bundle: a package folder shown to the user as one item.

class FolderItem;

// True for a folder whose name ends in one of the package extensions (".app", ".bundle",
// ".framework", ".plugin", ".pkg").
bool isBundleZRK(const FolderItem& item);
