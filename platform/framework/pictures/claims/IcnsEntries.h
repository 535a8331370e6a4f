#pragma once
// For the platform only, not for application code: the images Qt's ICNS reader makes of an icon's
// bytes, found by walking them as that reader does, without decoding. Its walk is its own, and only
// it tells which bytes image `index` is decoded from:
// - a table of contents right after the file's head makes an entry of each of its own, placed at
//   the sum of the lengths before it from the data of the first element after the table on,
//   whatever lies there; nothing bounds those lengths, and one of 0 to 7 leaves the next entry at
//   the same place or a few bytes on, and the entry's data running to the end of the file;
// - each element then makes an entry, but one whose data starts where an image or a mask of the
//   table's does, and so does each element of a variant container (one level deep);
// - an entry is an image, a mask, both or nothing, by its type's name and its data's length, or by
//   its first bytes (a PNG, a JPEG 2000); a raw image takes its alpha from the first mask of its
//   size and variant container (of 8 bits for a 32-bit image, of 1 bit for others);
// - an element that claims less than its head, or more than the file holds up to the end its head
//   gives, makes the reader give up on the whole icon, as a head cut short does; past that end,
//   nothing bounds an element's length.
// The reader decodes a PNG from the bytes of its entry that the file holds, and a raw image's
// pixels from as many bytes as its size takes, reading zeros past the end of the file; a
// run-length image it reads until every pixel is drawn or the file ends, leaving the pixels it
// did not reach as memory held them.

#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <vector>

class ImageBytes;

class IcnsEntries {
public:
  // Walks the icon's bytes (which start with "icns"), no further than `mostEntries` entries: the
  // heads after the file's own, but those of variant containers, and the entries its table of
  // contents lists.
  IcnsEntries(ImageBytes& bytes, int mostEntries);

  // Whether the walk found more entries than it was given.
  bool TooMany() const { return tooMany_; }

  // The bytes of image `index` where it is a PNG: from its signature to the end of its entry's
  // length, which may lie past the end of the file (its decoder is given the bytes up to there).
  // Nothing for any other image, or none.
  struct Span {
    qint64 At, End;
  };
  std::optional<Span> PngOf(int index) const;

  // Whether image `index`, where it is raw pixels, and its mask, are decoded from the file's own
  // bytes: every byte the decoder reads for them lies in the file and, for run lengths, within no
  // PNG's bytes (whose hidden text would change them), and every pixel is drawn. True for any other
  // image, and where there is none.
  bool RawHeld(ImageBytes& bytes, int index) const;

private:
  enum class Kind { Png, Jpeg2000, Raw, RunLength };
  struct Entry {
    uint32_t Variant = 0;  // the type of its variant container; 0 at the top
    qint64 At = 0;         // where its data starts
    uint32_t Length = 0;   // of its data, as the reader counts it
    Kind Of = Kind::Raw;
    bool Icon = false, Mask = false;  // an image, a mask, or both where its data holds the mask after the image
    int Width = 0, Height = 0, Depth = 0;
  };
  class Walk;

  // The mask the reader takes the image's alpha from; none where it takes none.
  const Entry* MaskOf(const Entry& image) const;
  // Whether the run-length image's three channels draw every pixel before the file ends, reading
  // no byte of a PNG's.
  bool RunsHeld(ImageBytes& bytes, const Entry& image) const;

  std::vector<Entry> images_, masks_;
  bool tooMany_ = false;
};
