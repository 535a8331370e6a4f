#pragma once
// A picture as a string of bytes and back, for pictures stored inside documents.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class BinaryStream;
class Picture;
class QIODevice;

// The bytes of the picture: those of the JPEG or PNG it came from when it is still what they
// hold, otherwise PNG bytes, its mask as the alpha channel (black opaque, white clear) when
// the mask shows something through; empty when the picture cannot be encoded.
std::string PicturetoBinaryStringZRK(const std::shared_ptr<Picture>& picture);
// The same bytes shared rather than copied (a photograph's are megabytes): those the picture
// keeps, or new ones; nil when the picture cannot be encoded.
std::shared_ptr<const std::string> StoredPictureBytes(const std::shared_ptr<Picture>& picture);

// The picture held by PNG, JPEG, TIFF, GIF or BMP bytes, recognised by their first bytes; an
// alpha channel that is not opaque all over becomes the mask. Nil when the bytes hold no
// readable picture; a picture above the pixel budget raises OutOfMemoryException. A JPEG or
// PNG picture keeps its bytes (up to 256 MB), so that saving it again writes them unchanged.
std::shared_ptr<Picture> BinaryStringtoPictureZRK(std::string_view bytes);
// Bytes of a JPEG or PNG that a picture keeps at most.
inline constexpr int64_t kLargestKeptPictureBytes = int64_t{256} << 20;
// The same, taking the bytes over without a copy; `format` is set to the format found
// ("jpeg", "png", ...), empty when none.
std::shared_ptr<Picture> PictureOfBytes(std::shared_ptr<const std::string> bytes, std::string& format);

// What is left of the device's bytes, as many as can be read, read straight into one string that
// a picture can keep: a photograph's bytes are tens of megabytes, copied nowhere else.
std::shared_ptr<const std::string> RemainingBytes(QIODevice& device);

// The same from the next byteCount bytes of the stream (fewer at its end), for a document's
// picture block: a PNG within the pixel budget is decoded whole on a worker thread, its
// pixels and its mask taken when first needed; a PNG whose header reads but whose data does
// not decode gives a picture (mid-grey) for which Picture::Settled is false. The stream moves
// past them.
std::shared_ptr<Picture> ReadPictureBytes(BinaryStream& s, int32_t byteCount);
