#pragma once
// One picture of the interface: a file of the resources folder, read on first use and then
// shared by every caller for the rest of the run.

#include <memory>
#include <string>

class Picture;

class InterfacePicture {
public:
  explicit InterfacePicture(std::string fileName);

  // The picture; nil while the resources folder or the file is missing or unreadable, in which
  // case the next call tries the file again.
  std::shared_ptr<Picture> Get();

private:
  std::string fileName_;
  std::shared_ptr<Picture> picture_;
};
