#include "IcnsEntries.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include "ImageBytes.h"

namespace {

constexpr qint64 kHeadBytes = 8;
constexpr int kLargestRawSide = 4096;

bool IsVariantContainer(uint32_t type) {
  return type == FourLetters("tile") || type == FourLetters("over") || type == FourLetters("open") || type == FourLetters("drop") ||
         type == FourLetters("odrp");
}

// Whether the reader takes an element's head, `length` bytes in all, as sound where `bound` bytes
// are left for it: a type, and a length from a head's to those left. The reader counts what is left
// without a sign, so that an element past the end that the file's header gives makes it wrap: 0
// bounds nothing, a few bytes leave room for a head alone.
bool SoundHead(uint32_t type, uint32_t length, uint64_t bound) {
  return type != 0 && (bound == 0 || std::max<uint64_t>(kHeadBytes, std::min<uint64_t>(bound, length)) == length);
}

// What the reader reads of an entry's type: `^[a-zA-Z|]{0,4}([a-zA-Z|])(\d{0,2})([#mk]{0,2})$`, as its
// regular expression matches it, the `$` before a line feed that ends the type too: the group, the
// depth (0 where none), and whether it names a mask. Nothing where the type does not match.
struct TypeName {
  char Group;
  int Depth;
  bool Mask;
};
std::optional<TypeName> NameOf(uint32_t type) {
  const char name[4] = {static_cast<char>(type >> 24), static_cast<char>(type >> 16), static_cast<char>(type >> 8), static_cast<char>(type)};
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '|'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto maskSign = [](char c) { return c == '#' || c == 'm' || c == 'k'; };
  // The longest prefix of letters first, as the expression tries it.
  int letters = 0;
  while (letters < 4 && letter(name[letters])) ++letters;
  for (int group = std::min(letters, 4) - 1; group >= 0; --group) {
    int at = group + 1, depth = 0, digits = 0, signs = 0;
    for (; digits < 2 && at < 4 && digit(name[at]); ++digits, ++at) depth = depth * 10 + (name[at] - '0');
    for (; signs < 2 && at < 4 && maskSign(name[at]); ++signs) ++at;
    if (at == 4 || (at == 3 && name[3] == '\n')) return TypeName{name[group], depth, signs > 0};
  }
  return std::nullopt;
}

// Whether the reader takes `side`, worked out from a length as `root`, for an icon's side: a whole
// number, of 16 pixels or a power of two from 16.
bool SoundSide(uint32_t side, double root) {
  return side == root && (side % 16 == 0 || (root >= 16 && (side & (side - 1)) == 0));
}

}  // namespace

// The reader's walk: the head of each element in turn, as the reader takes it, its place at `at`.
class IcnsEntries::Walk {
public:
  Walk(ImageBytes& bytes, IcnsEntries& entries, int mostEntries)
      : bytes_(bytes), entries_(entries), size_(bytes.Size()), fileLength_(size_), left_(mostEntries) {}

  // Walks every element, as far as the reader does before it ends or gives up.
  void Elements() {
    bool afterTheTable = false;
    while (at_ < size_) {
      if (size_ - at_ < kHeadBytes) return;  // a head cut short: the reader gives up
      const uint32_t type = bytes_.Big32(at_), length = bytes_.Big32(at_ + 4);
      const qint64 dataAt = at_ + kHeadBytes;
      if (!SoundHead(type, length, static_cast<uint64_t>(kHeadBytes + fileLength_ - dataAt))) return;
      const auto dataLength = static_cast<uint32_t>(length - kHeadBytes);
      const qint64 next = dataAt + dataLength;
      at_ = dataAt;
      if (type == FourLetters("icns") && dataAt == kHeadBytes) {
        fileLength_ = length;
        continue;
      }
      if (IsVariantContainer(type)) {
        if (!Variants(type, next)) return;
        continue;
      }
      if (!Counted()) return;
      if (type == FourLetters("TOC ") && dataAt == 2 * kHeadBytes) {
        if (!TableOfContents(length, next)) return;
        afterTheTable = true;
        continue;
      }
      const bool entry =
          type != FourLetters("icns") && type != FourLetters("TOC ") && type != FourLetters("icnV") && type != FourLetters("clut");
      if ((entry && !(afterTheTable && Named(dataAt)) && !Add(type, length, dataAt, 0)) || !Skip(dataLength)) return;
    }
  }

private:
  // `count` entries more, while there are no more than were given.
  bool Counted(int64_t count = 1) {
    left_ -= count;
    if (left_ >= 0) return true;
    entries_.tooMany_ = true;
    return false;
  }

  // Skipping `length` bytes, the reader stops at the end of the file. It counts them in an int: it
  // takes 2 GiB or more for a negative count, stays where it is, and gives up (false) at the next
  // head it reads there.
  bool Skip(uint32_t length) {
    if (length > static_cast<uint32_t>(INT_MAX)) return at_ >= size_;
    at_ = std::min(at_ + length, size_);
    return true;
  }

  // The elements of the variant container of type `type` that ends at `end`, which the reader walks
  // up to one whose head is not sound in what is left of the container, then goes on at its end; a
  // head cut short by the end of the file, or an end past it, makes it give up.
  bool Variants(uint32_t type, qint64 end) {
    const qint64 dataAt = at_;
    while (at_ < size_ && at_ < end) {
      if (size_ - at_ < kHeadBytes) return false;
      const uint32_t variantType = bytes_.Big32(at_), length = bytes_.Big32(at_ + 4);
      at_ += kHeadBytes;
      if (!SoundHead(variantType, length, kHeadBytes + static_cast<uint64_t>(end - dataAt) - static_cast<uint64_t>(at_ - dataAt))) break;
      if (!Counted() || !Add(variantType, length, at_, type) || !Skip(static_cast<uint32_t>(length - kHeadBytes))) return false;
    }
    if (at_ == end) return true;
    if (end > size_) return false;
    at_ = end;
    return true;
  }

  // The entries of the table of contents of `length` bytes (its head's included) whose data ends at
  // `end`: each where the sum of the lengths before it puts it, from the first element after the
  // table on, up to one without a type, after which the reader goes on at the end of the table. A
  // field cut by the end of the file reads 0. The walk ends where the sum reaches the end of the
  // file as its header gives it, the reader taking the table for the whole icon, and where the
  // reader gives up; false then.
  bool TableOfContents(uint32_t length, qint64 end) {
    const auto field = [this](qint64 at) { return size_ - at >= 4 ? bytes_.Big32(at) : 0; };
    // Counted as the table lists them, however few the reader reaches.
    const qint64 listed = (end - at_) / kHeadBytes;
    if (!Counted(listed)) return false;
    qint64 place = at_ + length;
    for (qint64 i = 0; i < listed; ++i) {
      const uint32_t type = field(at_), entryLength = field(at_ + 4);
      at_ += kHeadBytes;
      if (type == 0) {
        at_ = end;
        return end <= size_;
      }
      if (!Add(type, entryLength, place, 0)) return false;
      place += entryLength;
      if (place == fileLength_) return false;
    }
    return true;
  }

  // Whether an entry already found is an image or a mask whose data starts at `at`.
  bool Named(qint64 at) const {
    const auto there = [at](const Entry& entry) { return entry.At == at; };
    return std::any_of(entries_.images_.begin(), entries_.images_.end(), there) ||
           std::any_of(entries_.masks_.begin(), entries_.masks_.end(), there);
  }

  // The entry of the type whose data of `length` bytes (head included) the reader finds at `at`:
  // added as an image or a mask where the reader takes it for one. False where the reader gives up,
  // its data starting past the end of the file.
  bool Add(uint32_t type, uint32_t length, qint64 at, uint32_t variant) {
    if (at > size_) return false;
    Entry entry;
    entry.Variant = variant;
    entry.At = at;
    entry.Length = static_cast<uint32_t>(length - kHeadBytes);
    const std::string_view magic = bytes_.At(at, 12);
    const bool png = magic == std::string_view("\x89PNG\r\n\x1a\n\0\0\0\r", 12);
    const bool jpeg2000 = !png && magic == std::string_view("\0\0\0\x0cjP  \r\n\x87\n", 12);
    const std::optional<TypeName> name = NameOf(type);
    if (!name) return true;
    if (png || jpeg2000) {
      entry.Of = png ? Kind::Png : Kind::Jpeg2000;
      entry.Icon = true;
      entries_.images_.push_back(entry);
      return true;
    }
    if (name->Depth > 32) return true;
    if (Sized(entry, *name)) {
      if (entry.Mask) entries_.masks_.push_back(entry);
      if (entry.Icon) entries_.images_.push_back(entry);
    }
    return true;
  }

  // The size, depth and kind of a raw entry, as the reader works them out from its type and its
  // data's length; false where it takes the entry for no image nor mask.
  static bool Sized(Entry& entry, const TypeName& name) {
    entry.Depth = name.Depth > 0 ? name.Depth : 1;
    const double bytesPerPixel = entry.Depth / 8.0;
    const double single = std::sqrt(entry.Length / bytesPerPixel), twice = std::sqrt(entry.Length / bytesPerPixel / 2);
    const auto rounded = [](double root) { return static_cast<uint32_t>(static_cast<int>(root + 0.5)); };
    entry.Of = Kind::Raw;
    if (SoundSide(rounded(single), single)) {
      entry.Width = entry.Height = static_cast<int>(std::min<uint32_t>(rounded(single), kLargestRawSide + 1));
      (name.Mask ? entry.Mask : entry.Icon) = true;
    } else if (SoundSide(rounded(twice), twice)) {
      entry.Width = entry.Height = static_cast<int>(std::min<uint32_t>(rounded(twice), kLargestRawSide + 1));
      entry.Icon = entry.Mask = true;
    } else if (name.Group == 'm') {
      // The 16 x 12 icons of the mini group.
      entry.Width = 16;
      entry.Height = 12;
      entry.Icon = true;
      entry.Mask = entry.Length == 192 * bytesPerPixel * 2;
    } else if (entry.Depth == 32) {
      entry.Of = Kind::RunLength;
      (name.Mask ? entry.Mask : entry.Icon) = true;
      entry.Width = entry.Height = name.Group == 's' ? 16 : name.Group == 'l' ? 32 : name.Group == 'h' ? 48 : name.Group == 't' ? 128 : 0;
    }
    return entry.Width > 0 && entry.Width <= kLargestRawSide;
  }

  ImageBytes& bytes_;
  IcnsEntries& entries_;
  const qint64 size_;
  qint64 fileLength_;  // where the file ends, as its header gives it
  qint64 at_ = 0;
  int64_t left_;  // entries left to count
};

IcnsEntries::IcnsEntries(ImageBytes& bytes, int mostEntries) { Walk(bytes, *this, mostEntries).Elements(); }

std::optional<IcnsEntries::Span> IcnsEntries::PngOf(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= images_.size() || images_[static_cast<size_t>(index)].Of != Kind::Png) return std::nullopt;
  const Entry& image = images_[static_cast<size_t>(index)];
  return Span{image.At, image.At + image.Length};
}

namespace {

// The bytes a raw image or mask of `pixels` pixels of `depth` bits each takes, as the reader reads
// them: a byte for every few pixels below 8 bits, the last one part used.
int64_t RawBytes(int64_t pixels, int depth) { return depth >= 8 ? pixels * (depth / 8) : (pixels * depth + 7) / 8; }

bool IsDecodedDepth(int depth) { return depth == 1 || depth == 4 || depth == 8 || depth == 32; }

}  // namespace

const IcnsEntries::Entry* IcnsEntries::MaskOf(const Entry& image) const {
  const int depth = image.Depth == 32 ? 8 : 1;
  for (const Entry& mask : masks_)
    if (mask.Variant == image.Variant && mask.Depth == depth && mask.Width == image.Width && mask.Height == image.Height) return &mask;
  // Where none is found, the image itself, if its data holds a mask after it.
  return image.Mask && (image.Depth == 1 || image.Depth == 8) ? &image : nullptr;
}

bool IcnsEntries::RunsHeld(ImageBytes& bytes, const Entry& image) const {
  const qint64 size = bytes.Size();
  qint64 at = image.At;
  if (at >= size) return true;  // nothing to read: the reader makes no image
  // Four bytes of zeros may come first; the reader skips four where the first is 0.
  if (bytes.Byte(at) == 0) at = std::min(at + 4, size);
  const int64_t pixels = int64_t{image.Width} * image.Height;
  for (int channel = 0; channel < 3; ++channel) {
    int64_t drawn = 0;
    while (drawn < pixels && at < size) {
      const uint32_t head = bytes.Byte(at++);
      // A run of different values, each a byte, or one value said once for 3 to 130 pixels; the
      // reader reads zeros for those past the end.
      const bool different = (head & 0x80) == 0;
      const int64_t run = std::min<int64_t>(different ? head + 1 : head - 125, pixels - drawn);
      at += different ? run : 1;
      if (at > size) return false;
      drawn += run;
    }
    if (drawn < pixels) return false;
  }
  for (const Entry& other : images_)
    if (other.Of == Kind::Png && other.At < at && image.At < other.At + other.Length) return false;
  return true;
}

bool IcnsEntries::RawHeld(ImageBytes& bytes, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= images_.size()) return true;
  const Entry& image = images_[static_cast<size_t>(index)];
  if ((image.Of != Kind::Raw && image.Of != Kind::RunLength) || !IsDecodedDepth(image.Depth)) return true;
  const int64_t pixels = int64_t{image.Width} * image.Height;
  if (image.Of == Kind::RunLength ? !RunsHeld(bytes, image) : image.At + RawBytes(pixels, image.Depth) > bytes.Size()) return false;
  const Entry* mask = MaskOf(image);
  if (!mask) return true;
  // A mask that follows its image in one entry starts after the image's whole bytes.
  const int64_t maskAt = mask->At + (mask->Icon ? pixels * mask->Depth / 8 : 0);
  return maskAt + RawBytes(pixels, mask->Depth) <= bytes.Size();
}
