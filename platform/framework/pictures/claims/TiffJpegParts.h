#pragma once
// For the platform only, not for application code: the JPEG tiles and strips of a TIFF's image,
// found by walking its directories (in either byte order, classic or BigTIFF) as libtiff does,
// and counted as a JPEG alone is (JpegScans.h), without decoding: compression 7, and the old
// style, 6, whose tiles and strips that start a JPEG of their own are counted. libtiff hands
// each tile or strip to libjpeg as a JPEG of its own, which pays for every scan as it would
// alone, once a tile: tiles of a few bytes a scan, one copy of which every tile's offset names,
// cost seconds.

class ImageBytes;

// The most scans a tile or strip of a TIFF may have, fewer than a JPEG alone: a TIFF's JPEG is
// baseline, in one scan (libtiff warns of a progressive one as not legal in a TIFF, and no writer
// writes one), and a tile's scans cost more beside its few blocks than a picture's. In a 2000 x
// 2000 grey TIFF of 16 x 16 tiles, 65 ms in baseline tiles, progressive tiles of up to 4 scans
// cost as much, of 6 (a grey progressive JPEG as libjpeg writes it) 1.4 times, of 8 1.5 times, of
// 10 (a colour one) 1.65 times, and of 64 (the limit of a JPEG alone) 5.4 times.
constexpr int kMostTiffJpegScans = 6;

// Whether image `index` (its directory) of TIFF bytes is compressed as JPEG in tiles or strips,
// or JPEGTables, of more scans than kMostTiffJpegScans or more kept segments than a JPEG alone
// may have (JpegScans.h), or in tiles or strips of which libtiff would read more bytes, each as
// often as it is named, than the file holds and the image decodes to; false for bytes that are no
// TIFF. The directory is taken as libtiff takes it: the first entry of a tag given twice, and a
// lone strip's byte count estimated where there is none. The walk to the directory takes no more
// steps than `index` and ends where the chain comes back on itself, through what of each
// directory lies in the file; the tiles or strips are walked a batch of 16,384 at a time (all
// that is kept of them), in the order of their offsets, each walked once however often a batch
// gives it and no further than libtiff reads it.
bool HasTooManyTiffJpegParts(ImageBytes& bytes, int index);
