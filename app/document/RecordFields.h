#pragma once
// The fields of document records that are more than one stream call: colours, counts of
// repeated records, and sizes that files from elsewhere could hold beyond anything the editors
// make. A count that the remaining bytes cannot hold is a damaged file, not an allocation.

#include <cstdint>

#include "Color.h"

class BinaryStream;

namespace RecordFields {
// The sizes the editors make; anything beyond is brought back to them when read, so that
// no redraw of a hostile document asks for pictures of absurd sizes.
constexpr int32_t MaxFontSize = 200;
constexpr int32_t MaxBoxMeasure = 200;    // margin, corner radius
constexpr int32_t MaxWrapWidth = 16384;   // wider than any canvas
constexpr int32_t MaxVerticalOffset = 50;
// What the layers of a document list together. Every entry is drawn at each redraw, so a file
// listing more is refused as damaged: far beyond the annotations anyone places by hand, and
// few enough for the whole document to be drawn within a second.
constexpr int64_t MaxLayerEntries = 32768;

void WriteColour(BinaryStream& s, Color c);
// Components are taken modulo 256.
Color ReadColour(BinaryStream& s);

int32_t ReadFontSize(BinaryStream& s);
int32_t ReadBoxMeasure(BinaryStream& s);
int32_t ReadWrapWidth(BinaryStream& s);
int32_t ReadVerticalOffset(BinaryStream& s);

// A count of records of at least minimumBytes each; raises IOException when it is negative or
// more than the rest of the stream could hold.
int32_t ReadCount(BinaryStream& s, int64_t minimumBytes);
}  // namespace RecordFields
