#pragma once
// The picture files that can become a document's background. Made once at start-up and kept for the whole run.

#include <memory>

#include "FileType.h"

namespace FilePict {
void _Initialize();
// The same object on every call; nil before _Initialize.
std::shared_ptr<FileType> myPictures();
}  // namespace FilePict
