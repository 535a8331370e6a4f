#pragma once
// A picture file read with every decoder the platform has.

#include <memory>

class FolderItem;
class Picture;

// The file's (first) picture, its alpha channel as the mask; nil when it holds no readable
// picture or one above the pixel budget.
std::shared_ptr<Picture> OpenAsPicture(const FolderItem& file);
