#include "ImageCanvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <QtEndian>

#include "ImageBytes.h"

namespace {

using ImageCanvas::Canvas;

constexpr std::string_view kMngSignature("\x8aMNG\r\n\x1a\n", 8);

// A side read from a header, as Qt's decoders take it; one beyond what a QSize holds is beyond
// any budget all the same.
int Side(uint64_t pixels) { return static_cast<int>(std::min<uint64_t>(pixels, INT_MAX)); }

// GIF: the logical screen. A side of it that is 0 is where the first frame reaches, which Qt's
// reader tells right: it is left 0 here, for the reader to tell.
std::optional<Canvas> GifCanvas(ImageBytes& bytes) { return Canvas{"gif", QSize(Side(bytes.Little16(6)), Side(bytes.Little16(8)))}; }

// MNG: the frame size in the MHDR chunk that follows the signature; one image, as Qt's reader
// counts before it has decoded them all.
std::optional<Canvas> MngCanvas(ImageBytes& bytes) {
  if (bytes.At(12, 4) != "MHDR") return std::nullopt;
  const QSize frame(Side(bytes.Big32(16)), Side(bytes.Big32(20)));
  if (frame.isEmpty()) return std::nullopt;
  return Canvas{"mng", frame, 1};
}

// Animated WebP: its first chunk, VP8X, holds its flags and its canvas.
constexpr qint64 kChunksAt = 12, kChunkHeadBytes = 8;
constexpr qint64 kWebpFlagsAt = kChunksAt + kChunkHeadBytes;
constexpr uint32_t kAnimation = 0x02, kAlpha = 0x10;

bool IsWebp(ImageBytes& bytes) { return bytes.Match(0, "RIFF") && bytes.Match(8, "WEBP"); }
bool IsAnimatedWebp(ImageBytes& bytes) { return IsWebp(bytes) && bytes.Match(kChunksAt, "VP8X") && (bytes.Byte(kWebpFlagsAt) & kAnimation); }

// Animated WebP: the canvas in the VP8X chunk and a frame for each ANMF chunk.
std::optional<Canvas> WebpCanvas(ImageBytes& bytes) {
  if (!IsAnimatedWebp(bytes)) return std::nullopt;
  Canvas canvas{"webp", QSize(Side(bytes.Little24(kChunksAt + 12) + 1), Side(bytes.Little24(kChunksAt + 15) + 1))};
  for (qint64 at = kChunksAt; bytes.Size() - at >= kChunkHeadBytes;) {
    if (bytes.Match(at, "ANMF")) ++canvas.Count;
    const qint64 length = bytes.Little32(at + 4);
    at += kChunkHeadBytes + length + (length & 1);
  }
  if (canvas.Count == 0) return std::nullopt;
  return canvas;
}

// The pixels that Qt's GIF decoder draws from LZW data, counted as it decodes them: its table of
// strings grows by one with each code after the first since a clear code, up to 4096 strings,
// and its codes widen with it; a code not yet in the table is the last string and its first
// pixel. Only the strings' lengths are kept. The count runs before Qt's own decoding of every
// frame, which it must not make noticeably dearer: a code costs a few instructions. A length of
// kNone stands for the codes that are not strings (clear and end codes, those not yet in the
// table), so that a code is looked up without a test first, and what happens at a few places of
// the table only (the first code since a clear one, a wider code, a full table) waits for a mark.
class LzwPixels {
public:
  explicit LzwPixels(uint32_t leastCodeBits) : clear_(1u << leastCodeBits), leastCodeBits_(leastCodeBits) {
    lengths_.fill(kNone);
    std::fill_n(lengths_.begin(), clear_, uint16_t{1});
    Clear(state_);
  }

  void Feed(std::string_view data) {
    if (ended_) return;
    // Worked on in a copy, which the compiler keeps in registers.
    State s = state_;
    const auto* begin = reinterpret_cast<const uint8_t*>(data.data());
    ended_ = !Feed(s, begin, begin, begin + data.size());
    state_ = s;
  }
  int64_t Pixels() const { return static_cast<int64_t>(state_.pixels); }

private:
  static constexpr uint32_t kMostStrings = 4096;
  // Where the strings go that the table does not take (the first code's since a clear one, and
  // all once it is full): past every code of 13 bits, a table's length at a time.
  static constexpr uint32_t kNowhere = 1u << 13;
  // The length of what is not a string (clear and end codes, those not yet in the table). A
  // string is one longer than one before it since the last clear code, as long as strings go into
  // the table, of 4096 at most: eight make less than one that is none.
  static constexpr uint16_t kNone = 0xFFFF;
  static constexpr uint32_t kLongest = kMostStrings + 1;
  static_assert(8 * kLongest < kNone);
  // Codes counted together (Together): those of 13 bits at most that eight bytes hold, twice.
  static constexpr uint32_t kTogether = 8;

  struct State {
    uint64_t bits = 0;  // those held, from the least significant
    uint32_t held = 0;
    uint32_t codeBits = 0;
    uint64_t mask = 0;
    uint32_t next = 0;  // where the next string goes
    uint32_t mark = 0;  // where it makes the codes wider, fills the table or comes back nowhere
    uint64_t previous = 0;  // the length of the last code's string
    uint64_t pixels = 0;
  };

  // The strings added since the last clear code are forgotten half a kilobyte at a time, as
  // memset turns larger spans to a string instruction that a profiler counts a byte at a time.
  void Clear(State& s) {
    const uint32_t added = full_ ? kMostStrings : s.next < kNowhere ? s.next : 0;
    constexpr uint32_t kPart = 256;
    for (uint32_t at = clear_; at < added; at += kPart)
      std::memset(&lengths_[at], 0xFF, sizeof(uint16_t) * std::min(kPart, added - at));
    full_ = false;
    s.codeBits = leastCodeBits_ + 1;
    s.mask = (uint64_t{1} << s.codeBits) - 1;
    s.next = kNowhere;
    s.mark = kNowhere + 1;
    s.previous = 0;
  }

  // The codes of the bytes from `at` to `end`, after those held; false at the end code. Most are
  // counted together; those that cannot be (a clear or end code, one beyond the table, those
  // that reach a mark), and those whose bytes came before `begin`, one at a time, as many as are
  // counted together, before the rest are tried together again.
  bool Feed(State& s, const uint8_t* const begin, const uint8_t* at, const uint8_t* const end) {
    for (;;) {
      switch (s.codeBits) {
        case 1: Together<1>(s, begin, at, end); break;
        case 2: Together<2>(s, begin, at, end); break;
        case 3: Together<3>(s, begin, at, end); break;
        case 4: Together<4>(s, begin, at, end); break;
        case 5: Together<5>(s, begin, at, end); break;
        case 6: Together<6>(s, begin, at, end); break;
        case 7: Together<7>(s, begin, at, end); break;
        case 8: Together<8>(s, begin, at, end); break;
        case 9: Together<9>(s, begin, at, end); break;
        case 10: Together<10>(s, begin, at, end); break;
        case 11: Together<11>(s, begin, at, end); break;
        case 12: Together<12>(s, begin, at, end); break;
        default: Together<13>(s, begin, at, end); break;
      }
      for (uint32_t code = 0; code < kTogether; ++code) {
        while (s.held <= 56 && at < end) {
          s.bits |= uint64_t{*at++} << s.held;
          s.held += 8;
        }
        if (s.held < s.codeBits) return true;
        s.held -= s.codeBits;
        if (!Take(s)) return false;
      }
    }
  }

  // Codes of `W` bits counted kTogether at a time, while they are strings of the table and reach
  // no mark: each adds the string one longer than the code before it, which is written before
  // the code is looked up, so that a code that names the string it adds finds its length there;
  // where one of them is not a string, the strings written for them are taken back and they are
  // left to be taken one at a time. The codes are read from the bytes where they lie, kTogether
  // from W bytes, what is held told where they end.
  template <uint32_t W>
  void Together(State& s, const uint8_t* const begin, const uint8_t*& at, const uint8_t* const end) {
    constexpr uint64_t kMask = (uint64_t{1} << W) - 1;
    constexpr qint64 kBytes = W;  // of kTogether codes
    // Where the codes start: the bits held are those of the last bytes before `at`.
    const qint64 heldBytes = (s.held + 7) / 8;
    if (at - begin < heldBytes || s.next + kTogether >= s.mark) return;
    const uint8_t* from = at - heldBytes;
    const uint32_t firstBit = (8 - s.held % 8) % 8;
    // The second four codes, from a byte and a bit further on.
    const qint64 secondAt = (firstBit + 4 * W) / 8;
    const uint32_t secondBit = (firstBit + 4 * W) % 8;
    // Each read takes eight bytes, the second from secondAt at most W bytes on.
    qint64 times = end - from >= 8 + kBytes ? (end - from - 8) / kBytes : 0;
    times = std::min<qint64>(times, (s.mark - s.next - 1) / kTogether);
    if (times == 0) return;
    uint16_t* const lengths = lengths_.data();
    uint16_t* added = lengths + s.next;
    uint64_t previous = s.previous, pixels = s.pixels;
    for (; times > 0; --times, from += kBytes, added += kTogether) {
      uint64_t word = 0, secondWord = 0;
      std::memcpy(&word, from, sizeof word);
      std::memcpy(&secondWord, from + secondAt, sizeof secondWord);
      const uint64_t first = qFromLittleEndian(word) >> firstBit, second = qFromLittleEndian(secondWord) >> secondBit;
      added[0] = static_cast<uint16_t>(previous + 1);
      const uint64_t l0 = lengths[first & kMask];
      added[1] = static_cast<uint16_t>(l0 + 1);
      const uint64_t l1 = lengths[(first >> W) & kMask];
      added[2] = static_cast<uint16_t>(l1 + 1);
      const uint64_t l2 = lengths[(first >> (2 * W)) & kMask];
      added[3] = static_cast<uint16_t>(l2 + 1);
      const uint64_t l3 = lengths[(first >> (3 * W)) & kMask];
      added[4] = static_cast<uint16_t>(l3 + 1);
      const uint64_t l4 = lengths[second & kMask];
      added[5] = static_cast<uint16_t>(l4 + 1);
      const uint64_t l5 = lengths[(second >> W) & kMask];
      added[6] = static_cast<uint16_t>(l5 + 1);
      const uint64_t l6 = lengths[(second >> (2 * W)) & kMask];
      added[7] = static_cast<uint16_t>(l6 + 1);
      const uint64_t l7 = lengths[(second >> (3 * W)) & kMask];
      // Strings of the table are kLongest at most: eight make less than one that is none.
      const uint64_t eight = l0 + l1 + l2 + l3 + l4 + l5 + l6 + l7;
      if (eight >= kNone) [[unlikely]] {
        std::fill_n(added, kTogether, kNone);
        break;
      }
      pixels += eight;
      previous = l7;
    }
    s.next = static_cast<uint32_t>(added - lengths);
    s.previous = previous;
    s.pixels = pixels;
    // What is held from there: the rest of a byte begun.
    s.bits = firstBit > 0 ? uint64_t{*from} >> firstBit : 0;
    s.held = firstBit > 0 ? 8 - firstBit : 0;
    at = from + (firstBit > 0 ? 1 : 0);
  }

  // The next code; false at the end code.
  bool Take(State& s) {
    const uint64_t code = s.bits & s.mask;
    s.bits >>= s.codeBits;
    uint64_t length = lengths_[code];
    if (length == kNone) [[unlikely]] {
      if (code == clear_) {
        Clear(s);
        return true;
      }
      if (code == clear_ + 1) return false;
      length = s.previous + 1;  // not yet in the table
    }
    s.pixels += length;
    lengths_[s.next++] = static_cast<uint16_t>(s.previous + 1);
    if (s.next >= s.mark) [[unlikely]] Marked(s);
    s.previous = length;
    return true;
  }

  // After the first code since a clear one, the table's strings start; codes widen as the table
  // reaches the next power of two, up to 12 bits, and strings go nowhere once it is full.
  // Codes of 1 or 2 bits least reach the next power of two with the first string: they widen at
  // the next code.
  void Marked(State& s) {
    if (s.next < kNowhere) {
      if (s.mark < kMostStrings) {
        s.mark *= 2;
        s.mask = (uint64_t{1} << ++s.codeBits) - 1;
        return;
      }
      full_ = true;
    } else if (s.mark == kNowhere + 1 && clear_ + 2 <= kMostStrings) {
      s.next = clear_ + 2;
      s.mark = 2 * clear_;
      return;
    }
    s.next = kNowhere;
    s.mark = kNowhere + kMostStrings;
  }

  const uint32_t clear_, leastCodeBits_;
  State state_;
  bool ended_ = false;
  bool full_ = false;  // whether the table has been filled since the last clear code
  std::array<uint16_t, kNowhere + kMostStrings + 1> lengths_{};
};

// GIF: the sub-blocks from `at`, up to the empty one that ends them, each one's data handed to
// `take`; where the one after them starts. They are looked through a window at a time, as a
// comment may be millions of them.
template <typename Take>
qint64 SubBlocks(ImageBytes& bytes, qint64 at, Take take) {
  constexpr size_t kWindowBytes = size_t{64} << 10, kLongestSubBlock = 256;
  while (at < bytes.Size()) {
    const std::string_view window = bytes.At(at, kWindowBytes);
    size_t i = 0;
    // Sub-blocks that start far enough from the window's end lie in it whole: a comment may be
    // millions of them, each of a byte, looked through at a few instructions each.
    const size_t whole = window.size() == kWindowBytes ? kWindowBytes - kLongestSubBlock : 0;
    while (i < whole) {
      const size_t length = static_cast<uint8_t>(window[i]);
      if (length == 0) return at + static_cast<qint64>(i) + 1;
      take(window.substr(i + 1, length));
      i += 1 + length;
    }
    while (i < window.size()) {
      const size_t length = static_cast<uint8_t>(window[i]);
      if (length == 0) return at + static_cast<qint64>(i) + 1;
      // One across the window's end is taken whole from the next, unless the bytes end there.
      if (i + 1 + length > window.size() && window.size() == kWindowBytes) break;
      take(window.substr(i + 1, length));
      i += 1 + length;
    }
    at += static_cast<qint64>(i);
  }
  return at;
}

qint64 ColourTableBytes(uint32_t flags) { return (flags & 0x80) ? qint64{3} << ((flags & 7) + 1) : 0; }

}  // namespace

namespace ImageCanvas {

std::optional<Canvas> Of(ImageBytes& bytes) {
  if (bytes.Match(0, "GIF8")) return GifCanvas(bytes);
  if (bytes.Match(0, kMngSignature)) return MngCanvas(bytes);
  if (IsWebp(bytes)) return WebpCanvas(bytes);
  return std::nullopt;
}

std::optional<CanvasFlag> FlagThatClearsTheCanvas(ImageBytes& bytes) {
  if (!IsAnimatedWebp(bytes) || (bytes.Byte(kWebpFlagsAt) & kAlpha)) return std::nullopt;
  return CanvasFlag{kWebpFlagsAt, static_cast<char>(kAlpha)};
}

std::optional<QSize> LargestGifDecoding(ImageBytes& bytes, int last) {
  if (!bytes.Match(0, "GIF8")) return std::nullopt;
  constexpr qint64 kScreenBytes = 13, kFrameBytes = 10;
  constexpr uint32_t kMostLeastCodeBits = 12;  // beyond, the decoder stops at once
  constexpr int64_t kMostRows = 65535;
  constexpr size_t kJoinedBytes = size_t{32} << 10;
  QSize largest(0, 0);
  int frame = 0;
  for (qint64 at = kScreenBytes + ColourTableBytes(bytes.Byte(10)); frame <= last && at < bytes.Size();) {
    const uint32_t introducer = bytes.Byte(at);
    if (introducer == '!') {
      at = SubBlocks(bytes, at + 2, [](std::string_view) {});
    } else if (introducer == ',') {
      const int width = std::max<int>(1, static_cast<int>(bytes.Little16(at + 5)));
      const int64_t height = bytes.Little16(at + 7);
      at += kFrameBytes + ColourTableBytes(bytes.Byte(at + 9));
      const uint32_t leastCodeBits = bytes.Byte(at);
      if (leastCodeBits > kMostLeastCodeBits) break;
      LzwPixels pixels(leastCodeBits);
      // Past as many rows as a picture may have, the rest is beyond the budget all the same.
      const int64_t most = int64_t{width} * kMostRows;
      // The sub-blocks' data is counted 32 KB at a time, joined: each piece's first and last
      // codes are taken one at a time.
      std::string data;
      const auto count = [&] {
        if (pixels.Pixels() <= most) pixels.Feed(data);
        data.clear();
      };
      at = SubBlocks(bytes, at + 1, [&](std::string_view subBlock) {
        data += subBlock;
        if (data.size() >= kJoinedBytes) count();
      });
      count();
      const int64_t rows = std::max(height, (pixels.Pixels() + width - 1) / width);
      if (rows * width > int64_t{largest.width()} * largest.height()) largest = QSize(width, Side(static_cast<uint64_t>(rows)));
      ++frame;
    } else {
      break;
    }
  }
  return largest;
}

}  // namespace ImageCanvas
