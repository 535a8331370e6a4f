#pragma once
// The pictures read from one picture file, in reading order, with a tag naming the reader
// that produced them ("PDF", "JPEG", "TIFF", "PNG", "BMP", "GIF", "QuickTime" or "Icon").
// A picture may be deferred: its size is known at once and it is made when first asked for,
// so that a long PDF is not rendered page by page up front.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Picture;

class PicList {
public:
  using PictureMaker = std::function<std::shared_ptr<Picture>()>;

  explicit PicList(const std::string& tag) : type(tag) {}
  virtual ~PicList() = default;

  std::string type;

  virtual int32_t Count() const;
  // A nil picture is ignored.
  virtual void Add(const std::shared_ptr<Picture>& picture);
  // A picture of width x height made by `make` on the first Get of its index and kept.
  virtual void AddDeferred(int32_t width, int32_t height, PictureMaker make);
  // Nil outside 0 to Count - 1, and for a deferred picture that could not be made.
  virtual std::shared_ptr<Picture> Get(int32_t index);
  virtual int32_t MaxWidth() const;
  virtual int32_t MaxHeight() const;
  virtual int32_t MinHeight() const;
  virtual int32_t MinWidth() const;
  // Adds a new 32-bit picture of the picture's size with the mask drawn into its own mask;
  // nothing unless both are present.
  virtual void addPictureAndMask(const std::shared_ptr<Picture>& picture, const std::shared_ptr<Picture>& mask);

protected:
  struct Entry {
    std::shared_ptr<Picture> picture;
    int32_t width = 0;
    int32_t height = 0;
    PictureMaker make;  // set until a deferred picture has been made
  };

  std::vector<Entry> pictures;

private:
  int32_t Largest(int32_t Entry::*size) const;
  int32_t Smallest(int32_t Entry::*size) const;
};
