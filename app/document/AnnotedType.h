#pragma once
// The program's own document files. Made once at start-up and kept for the whole run.

#include <memory>

#include "FileType.h"

namespace AnnotedType {
void _Initialize();
// The same object on every call; nil before _Initialize.
std::shared_ptr<FileType> AnnotedType();
}  // namespace AnnotedType
