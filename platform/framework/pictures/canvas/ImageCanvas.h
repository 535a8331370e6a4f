#pragma once
// For the platform only, not for application code: the canvas that Qt's decoders of GIF, MNG and
// animated WebP fill before they draw a frame into it, told from the header, where Qt's readers
// tell it wrong or at the canvas's cost: the GIF reader tells the logical screen it decodes,
// except a side of it whose tenth (rounded down) is more than both the first frame's side and 200
// pixels, for which it tells where the first frame reaches (a 2010-pixel screen around a 100-pixel
// frame is told 100 and decoded 2010; a side of 0 it tells and decodes where the frame reaches);
// the MNG reader tells nothing before it has decoded; the animated WebP reader builds and fills
// its canvas to tell its count or its size. Every image of such a
// file is decoded at the canvas's size, so that the pixel budget is judged on the canvas before a
// decoder fills it.

#include <QSize>

#include <optional>

class ImageBytes;

namespace ImageCanvas {

struct Canvas {
  const char* Format;  // the reader's: "gif", "mng", "webp"
  QSize Size;          // a side of 0 is the reader's to tell
  int Count = 0;  // the images, where the reader would build the canvas to count them; 0 otherwise
};

// The canvas of the bytes of a GIF, an MNG or an animated WebP; nothing for other bytes, or where
// the header tells none.
std::optional<Canvas> Of(ImageBytes& bytes);

// Qt's animated WebP reader clears its canvas before it draws the first frame only where the
// file's flags say that frames may have alpha: otherwise what no frame covers keeps whatever the
// memory held. Where the bytes are such a file, the offset of the flags' byte and the flag that
// makes the reader clear its canvas; opaque frames come out the same with it.
struct CanvasFlag {
  qint64 At;
  char Flag;
};
std::optional<CanvasFlag> FlagThatClearsTheCanvas(ImageBytes& bytes);

// Qt's GIF decoder goes through every pixel that a frame's data decodes to, one at a time, those
// outside the screen and those past the frame's last row too, and keeps those inside the screen:
// a 100 x 100 screen may hold a frame of 65535 x 65535, or a 1 x 1 frame whose data goes on for as
// many pixels, in 1.6 MB. Where the bytes are a GIF, the largest of what decoding images 0 to
// `last` goes through for one image: the frame's width by the rows it claims or its data fills,
// the more, of the frame of most such pixels (the screen itself is judged as the canvas); rows
// that data fills are counted a little past 65535, beyond any picture's side, and no further.
// Found by walking the blocks up to the end of image `last`, and the codes of the images' data,
// the lengths of their strings only (under 5 % of the instructions Qt takes to decode them); the
// data of other blocks is skipped a sub-block at a time.
std::optional<QSize> LargestGifDecoding(ImageBytes& bytes, int last);

}  // namespace ImageCanvas
