#pragma once
// For the platform only, not for application code: how a JPEG's data is laid out in scans and
// segments, found by walking its markers as libjpeg does, without decoding.

#include <QtGlobal>

#include <limits>
#include <string_view>

class ImageBytes;

// Whether JPEG bytes hold their picture in one scan, which the decoder reads a band of rows at a
// time, at any scale, in memory of a few rows. A picture in several scans (progressive, or one
// colour after another) is held whole while it is decoded, as coefficients: memory that grows
// with its full size whatever size it is decoded at. False for bytes that are no such JPEG.
bool IsSingleScanJpeg(std::string_view bytes);

// The most scans a JPEG may have. libjpeg goes through every block of the picture in each scan,
// however few bytes the scan holds (a run of empty blocks codes up to 32,767 of them in a few
// bits), so a picture's decoding costs its pixels times its scans: some 20 ms a scan at 10000 x
// 10000, where the whole progressive picture that encoders write, in 6 (grey) to 10 (colour)
// scans, costs 0.6 s. A picture of as many scans as this costs at most three times as much.
constexpr int kMostJpegScans = 64;

// The most comment, APP1 and APP2 segments (Exif, XMP, colour profile) a JPEG may have: Qt's
// decoder has libjpeg keep them, and libjpeg walks the list of those it keeps to add each one,
// so that their cost grows with their square (60,000 empty ones, 480 KB, take 5 s). A colour
// profile comes in 255 segments at most, an XMP packet in a few dozen.
constexpr int kMostJpegKeptSegments = 1000;

// Where a JPEG lies among bytes that may hold more: `Length` bytes from `At` (those of them that
// are there), such as a tile of a TIFF, which its decoder reads as a JPEG of its own.
struct JpegSpan {
  qint64 At = 0;
  qint64 Length = std::numeric_limits<qint64>::max();
};

// Whether the JPEG in `span` of the bytes has more scans than `mostScans` or more kept segments
// than kMostJpegKeptSegments, counted up to there; false for bytes that are no JPEG.
bool HasTooManyParts(ImageBytes& bytes, JpegSpan span = {}, int mostScans = kMostJpegScans);
