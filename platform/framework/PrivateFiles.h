#pragma once
// The program's private files (the plug-in folder, shared libraries loaded at run time) lie
// beside the executable in the build tree and in ../lib/plumaro once installed (bin/plumaro,
// lib/plumaro/), so both trees run as they are.

#include <string>

// The absolute path of the first of <executable's folder>/<name> and
// <executable's folder>/../lib/plumaro/<name> that exists; empty when neither does or before
// the application object exists.
std::string FindPrivateFile(const std::string& name);
