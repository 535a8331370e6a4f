/*
 * Fixes how PicList holds the pictures of one file, some added ready-made and some deferred, that
 * is, given as a function to be called later. The deferred tests count the calls of those
 * functions to show when the work happens and that a finished result is kept. Others cover nil
 * pictures, indices out of range, the upper limit and the joining of a picture with its mask.
 */
#include <gtest/gtest.h>

#include "Graphics.h"
#include "PicList.h"
#include "Picture.h"
#include "PictureFixtures.h"
#include "RuntimeException.h"

using namespace PictureFixtures;

TEST(PicList, ANewListIsEmptyAndKeepsItsTag) {
  PicList list("GIF");
  EXPECT_EQ(list.type, "GIF");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.Get(0));
  EXPECT_EQ(list.MaxWidth() + list.MaxHeight() + list.MinWidth() + list.MinHeight(), 0);
}

TEST(PicList, AddsPicturesInOrderIgnoringNilAndMeasuresThem) {
  PicList list("PNG");
  const auto wide = NewPicture(100, 50), tall = NewPicture(40, 80);
  list.Add(wide);
  list.Add(nullptr);
  list.Add(tall);
  // The same picture may be added twice and takes two places; only the nil one is left out, which
  // makes the count 3.
  list.Add(wide);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), wide);
  EXPECT_EQ(list.Get(1), tall);
  EXPECT_EQ(list.Get(2), wide);
  EXPECT_FALSE(list.Get(-1));
  EXPECT_FALSE(list.Get(3));
  // The extremes are found separately for each dimension: the width of 100 and the height of 50
  // come from wide, the height of 80 and the width of 40 from tall.
  EXPECT_EQ(list.MaxWidth(), 100);
  EXPECT_EQ(list.MaxHeight(), 80);
  EXPECT_EQ(list.MinWidth(), 40);
  EXPECT_EQ(list.MinHeight(), 50);
}

TEST(PicList, MakesADeferredPictureOnceWhenFirstAskedFor) {
  PicList list("PDF");
  int made = 0;
  // The size is given in advance, so Count and MaxWidth answer without making the picture. The
  // counter is captured by reference to show that.
  list.AddDeferred(30, 20, [&] {
    ++made;
    return NewPicture(30, 20);
  });
  // A function that gives no picture still occupies its place: the count includes it, and Get
  // returns nil for it.
  list.AddDeferred(10, 10, [] { return std::shared_ptr<Picture>(); });
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.MaxWidth(), 30);
  EXPECT_EQ(made, 0);
  const auto first = list.Get(0);
  EXPECT_TRUE(first);
  EXPECT_EQ(list.Get(0), first);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(list.Get(1));
}

TEST(PicList, FindsADeferredPicturesSizeOnlyWhenASizeQueryNeedsIt) {
  PicList list("QuickTime");
  int told = 0;
  list.AddDeferred(
      [&] {
        ++told;
        return PicList::Size{70, 15};
      },
      [] { return NewPicture(70, 15); });
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(told, 0);
  // The first size query calls the function, and MinHeight then uses the kept answer, so told
  // stays at 1.
  EXPECT_EQ(list.MaxWidth(), 70);
  EXPECT_EQ(list.MinHeight(), 15);
  EXPECT_EQ(told, 1);
}

// A request to quit that breaks off the finding of a size or the making of a picture reaches the
// caller, and what was broken off is done again the next time it is needed: a cancelled quit
// leaves no page of 0 x 0 pixels or lost for good.
TEST(PicList, WhatARequestToQuitBrokeOffIsDoneAgainWhenNextNeeded) {
  PicList list("PDF");
  int told = 0, made = 0;
  list.Add(NewPicture(10, 10));
  list.AddDeferred(
      [&] {
        // Each function throws on its first call only. The list must not record a result before
        // the function returns, or the second query would find a size or picture that was never
        // produced.
        if (++told == 1) throw QuitInterruptionException();
        return PicList::Size{70, 15};
      },
      [&] {
        if (++made == 1) throw QuitInterruptionException();
        return NewPicture(70, 15);
      });
  EXPECT_THROW(list.MaxWidth(), QuitInterruptionException);
  // The repeated query calls the size function a second time and compares 10 with 70. MinWidth
  // needs no third call, so told ends at 2.
  EXPECT_EQ(list.MaxWidth(), 70);
  EXPECT_EQ(list.MinWidth(), 10);
  EXPECT_EQ(told, 2);
  EXPECT_THROW(list.Get(1), QuitInterruptionException);
  const auto page = list.Get(1);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Width(), 70);
  EXPECT_EQ(list.Get(1), page);
  EXPECT_EQ(made, 2);
}

TEST(PicList, HoldsNoMoreThanItsFixedNumberOfPictures) {
  PicList list("PDF");
  const auto picture = NewPicture(1, 1);
  // The loop runs once more than the limit allows, and Add then tries again with a ready picture.
  // Both extra entries are dropped without an exception.
  for (int32_t i = 0; i <= PicList::kMaxPictures; ++i) list.AddDeferred(1, 1, [picture] { return picture; });
  list.Add(picture);
  EXPECT_EQ(list.Count(), PicList::kMaxPictures);
}

TEST(PicList, MergesAPictureWithItsMaskIntoANewPicture) {
  PicList list("TIFF");
  const auto picture = NewPicture(4, 2);
  const auto mask = NewPicture(4, 2);
  picture->Graphics()->ForeColor = Color{255, 0, 0};
  picture->Graphics()->FillRect(0, 0, 4, 2);
  mask->Graphics()->ForeColor = Color{0, 0, 0};
  // Only the left half of the mask is painted black; the right half keeps the white of a new
  // picture, as the check of pixel (3, 0) confirms.
  mask->Graphics()->FillRect(0, 0, 2, 2);
  // With either half missing, nothing is added, not even the picture on its own.
  list.addPictureAndMask(picture, nullptr);
  list.addPictureAndMask(nullptr, mask);
  EXPECT_EQ(list.Count(), 0);
  list.addPictureAndMask(picture, mask);
  ASSERT_EQ(list.Count(), 1);
  const auto merged = list.Get(0);
  EXPECT_NE(merged, picture);
  // Pixel values are written as alpha, red, green, blue, so this is opaque red. It lies under the
  // white part of the mask: merging keeps the colour there and stores the mask separately.
  EXPECT_EQ(PixelOf(merged, 3, 1), 0xffff0000u);
  ASSERT_TRUE(merged->Mask(false));
  EXPECT_EQ(PixelOf(merged->Mask(false), 0, 0), 0xff000000u);
  EXPECT_EQ(PixelOf(merged->Mask(false), 3, 0), 0xffffffffu);
}
