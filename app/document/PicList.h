#pragma once
// The pictures read from one picture file, in reading order, with a tag naming the reader
// that produced them ("PDF", "JPEG", "TIFF", "PNG", "BMP", "GIF", "QuickTime" or "Icon").
// A picture may be deferred: it is made when first asked for, and its size is told at once or
// found when first asked for, so that a long PDF or a file of many pictures costs what the
// pictures drawn cost. A list holds at most kMaxPictures pictures: what it keeps stays within
// a fixed budget whatever count a file claims.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Picture;

class PicList {
public:
  using PictureMaker = std::function<std::shared_ptr<Picture>()>;
  struct Size {
    int32_t width = 0;
    int32_t height = 0;
  };
  using SizeTeller = std::function<Size()>;

  static constexpr int32_t kMaxPictures = 65536;

  explicit PicList(const std::string& tag) : type(tag) {}
  virtual ~PicList() = default;

  std::string type;

  virtual int32_t Count() const;
  // A nil picture is ignored.
  virtual void Add(const std::shared_ptr<Picture>& picture);
  // A picture of width x height made by `make` on the first Get of its index and kept.
  virtual void AddDeferred(int32_t width, int32_t height, PictureMaker make);
  // The same for a picture whose size `tell` finds when a size query first needs it.
  virtual void AddDeferred(SizeTeller tell, PictureMaker make);
  // Nil outside 0 to Count - 1, and for a deferred picture that could not be made.
  // QuitInterruptionException when a request to quit broke its making off: it is made on a later
  // Get.
  virtual std::shared_ptr<Picture> Get(int32_t index);
  // The sides of the pictures; QuitInterruptionException when a request to quit kept a deferred
  // picture's size from being found, which is found on a later query.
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
    PictureMaker make;  // set until a deferred picture has been made
    mutable Size size;
    mutable SizeTeller tell;  // set until a deferred picture's size has been found
    const Size& Known() const;
  };

  std::vector<Entry> pictures;

private:
  bool Full() const { return Count() >= kMaxPictures; }
  int32_t Largest(int32_t Size::*side) const;
  int32_t Smallest(int32_t Size::*side) const;
};
