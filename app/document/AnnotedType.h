#pragma once
// The program's own document files. Made once at start-up and kept for the whole run.

#include <memory>
#include <string>

#include "FileType.h"

namespace AnnotedType {
void _Initialize();
// The same object on every call; nil before _Initialize.
std::shared_ptr<FileType> AnnotedType();
// Whether a file name or path names a document file: it ends with the document extension
// (Annotate::PlumaroExtension), in any letter case. A document handed over by the system, a
// dropped file and a chosen save name are all told by this.
bool IsDocumentFile(const std::string& nameOrPath);
}  // namespace AnnotedType
