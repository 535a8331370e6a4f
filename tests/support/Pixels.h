#pragma once
// The colour of one pixel, as the tests read pictures, canvases' backing images and images:
// red, green and blue, without alpha.

#include "Color.h"

class Picture;
class QImage;

Color PixelOf(const QImage& image, int x, int y);
Color PixelOf(const Picture& picture, int x, int y);
