#pragma once
// What a document file may hold after its last layer, where readers of the version-10 layout
// never look: records, each an Int32 tag, an Int32 byte count and that many bytes. A reader
// skips the tags it does not know. A record cut short, or one that claims more bytes than
// the file has left, ends the reading of records without harm: the file opens as if it held
// none of the records from there on, exactly as a file without them.

#include <cstdint>

class BinaryStream;

namespace TrailingRecords {
// The size the background picture was fitted to on screen when the document was saved. The
// annotations' end points are canvas pixels of that fit.
struct FittedSize {
  int32_t Width = 0;
  int32_t Height = 0;
  // A size a fit can have: from one pixel to the largest side of a picture.
  bool Known() const;
  friend bool operator==(const FittedSize&, const FittedSize&) = default;
};

// Writes the records of what is known.
void Write(BinaryStream& s, const FittedSize& fitted);
// Reads the records from where the stream stands to its end. Never raises: whatever cannot be
// read is left out.
FittedSize Read(BinaryStream& s);
}  // namespace TrailingRecords
