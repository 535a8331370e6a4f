/*
 * Keeps pictures as entries that are either ready-made or deferred behind two functions, one
 * giving the size and one the pixels. Size queries run only the first and Get only the second,
 * both through CalledOnce, so measuring a list makes no entry's picture.
 */
#include "PicList.h"

#include <algorithm>
#include <utility>

#include "Graphics.h"
#include "Picture.h"
#include "RuntimeException.h"

int32_t PicList::Count() const { return static_cast<int32_t>(pictures.size()); }

void PicList::Add(const std::shared_ptr<Picture>& picture) {
  if (picture && !Full()) pictures.push_back(Entry{picture, nullptr, {picture->Width(), picture->Height()}, nullptr});
}

void PicList::AddDeferred(int32_t width, int32_t height, PictureMaker make) {
  if (make && !Full()) pictures.push_back(Entry{nullptr, std::move(make), {width, height}, nullptr});
}

void PicList::AddDeferred(SizeTeller tell, PictureMaker make) {
  if (make && tell && !Full()) pictures.push_back(Entry{nullptr, std::move(make), {}, std::move(tell)});
}

namespace {
// What `once` gives, emptied before it is called so that it is called once, whether it gives or
// fails; but for a call that a request to quit broke off, which is made again the next time.
template <class Function>
auto CalledOnce(Function& once) {
  Function call = std::move(once);
  // A moved-from std::function may still hold something, so it is emptied explicitly; the callers
  // test it to see whether work remains.
  once = nullptr;
  try {
    return call();
  } catch (const QuitInterruptionException&) {
    once = std::move(call);
    throw;
  }
}
}  // namespace

const PicList::Size& PicList::Entry::Known() const {
  // If tell fails, other than by a quit, its exception leaves here once; later queries find tell
  // empty and take the size as 0 x 0.
  if (tell) size = CalledOnce(tell);
  return size;
}

std::shared_ptr<Picture> PicList::Get(int32_t index) {
  try {
    Entry& entry = At(pictures, index);
    if (entry.make) entry.picture = CalledOnce(entry.make);
    return entry.picture;
  } catch (const QuitInterruptionException&) {
    // Must come before the general handler, or a quit could pass for a picture that cannot be
    // made.
    throw;
  } catch (const std::exception&) {
    return nullptr;
  }
}

int32_t PicList::Largest(int32_t Size::*side) const {
  int32_t largest = 0;
  for (const Entry& entry : pictures) largest = std::max(largest, entry.Known().*side);
  return largest;
}

int32_t PicList::Smallest(int32_t Size::*side) const {
  if (pictures.empty()) return 0;
  // Starts from a real entry, because starting from 0 would make every minimum 0: sides 300 and
  // 200 must give 200.
  int32_t smallest = pictures.front().Known().*side;
  for (const Entry& entry : pictures) smallest = std::min(smallest, entry.Known().*side);
  return smallest;
}

int32_t PicList::MaxWidth() const { return Largest(&Size::width); }
int32_t PicList::MaxHeight() const { return Largest(&Size::height); }
int32_t PicList::MinHeight() const { return Smallest(&Size::height); }
int32_t PicList::MinWidth() const { return Smallest(&Size::width); }

void PicList::addPictureAndMask(const std::shared_ptr<Picture>& picture, const std::shared_ptr<Picture>& mask) {
  if (!picture || !mask) return;
  const std::shared_ptr<Picture> merged = NewPicture(picture->Width(), picture->Height());
  if (!merged) return;
  Deref(merged->Graphics()).DrawPicture(picture, 0, 0);
  Deref(Deref(merged->Mask(true)).Graphics()).DrawPicture(mask, 0, 0);
  Add(merged);
}
