#pragma once
// For the platform only, not for application code: how a JPEG's data is laid out in scans, found
// by walking its markers as libjpeg does, without decoding.

#include <string_view>

class ImageBytes;

// Whether JPEG bytes hold their picture in one scan, which the decoder reads a band of rows at a
// time, at any scale, in memory of a few rows. A picture in several scans (progressive, or one
// colour after another) is held whole while it is decoded, as coefficients: memory that grows
// with its full size whatever size it is decoded at. False for bytes that are no such JPEG.
bool IsSingleScanJpeg(std::string_view bytes);

// The most scans a JPEG may have. libjpeg goes through every block of the picture in each scan,
// however few bytes the scan holds (a run of empty blocks codes up to 32,767 of them in a few
// bits), so a picture's decoding costs its pixels times its scans. Encoders write 6 (grey) to 10
// (colour) scans for a progressive picture; a picture of as many scans as this costs at most
// three times what such a picture of its size costs.
constexpr int kMostJpegScans = 64;

// Whether JPEG bytes have more scans than kMostJpegScans, counted up to there; false for bytes
// that are no JPEG.
bool HasTooManyScans(ImageBytes& bytes);
