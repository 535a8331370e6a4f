#pragma once
// The JPEG files that the annotated picture is exported as. Made once at start-up and kept for the whole run.

#include <memory>

#include "FileType.h"

namespace Kestrix {
void _Initialize();
// The same object on every call; nil before _Initialize.
std::shared_ptr<FileType> Jpeg();
}  // namespace Kestrix
