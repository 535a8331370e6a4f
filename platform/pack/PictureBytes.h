#pragma once
// A picture as a string of bytes and back, for pictures stored inside documents.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class BinaryStream;
class Picture;

// PNG bytes of the picture, its mask kept as the alpha channel (black opaque, white clear);
// empty when the picture cannot be encoded.
std::string PicturetoBinaryStringZRK(const std::shared_ptr<Picture>& picture);

// The picture held by PNG, JPEG, TIFF, GIF or BMP bytes, recognised by their first bytes; an
// alpha channel becomes the mask. Nil when the bytes hold no readable picture; a picture
// above the pixel budget raises OutOfMemoryException.
std::shared_ptr<Picture> BinaryStringtoPictureZRK(std::string_view bytes);

// The same from the next byteCount bytes of the stream (fewer at its end), decoded where the
// stream holds them: a picture block is tens of megabytes. The stream moves past them.
std::shared_ptr<Picture> ReadPictureBytes(BinaryStream& s, int32_t byteCount);
