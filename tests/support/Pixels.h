#pragma once
// The colour of one pixel, as the tests read pictures, canvases' backing images and images:
// red, green and blue, without alpha.

#include "Color.h"

class Picture;
class QImage;

Color PixelOf(const QImage& image, int x, int y);
Color PixelOf(const Picture& picture, int x, int y);

// Whether the image holds detail finer than blocks of `block` x `block` of its pixels, counted
// from its corner: a picture drawn at a coarser size and enlarged that many times has none.
bool HasDetailFinerThan(const QImage& image, int block);
