#pragma once
// How a JPEG's data is laid out, as far as the memory of decoding it goes.

#include <string_view>

// Whether JPEG bytes hold their picture in one scan, which the decoder reads a band of rows at a
// time, at any scale, in memory of a few rows. A picture in several scans (progressive, or one
// colour after another) is held whole while it is decoded, as coefficients: memory that grows
// with its full size whatever size it is decoded at. False for bytes that are no such JPEG.
bool IsSingleScanJpeg(std::string_view bytes);
