#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <zlib.h>

#include "HostilePictures.h"
#include "ImageBytes.h"
#include "ImageCanvas.h"
#include "ImageClaims.h"
#include "PictureFixtures.h"
#include "TiffJpegParts.h"

using ImageClaims::Reach;

namespace {

std::string Png64() {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  return PictureFixtures::Encoded(image, "png");
}

// A 64 x 64 PNG with a private chunk of `chunkBytes` before its end chunk, then 16 bytes whose
// first four claim far past the end: whole up to its end chunk, where reading stops.
std::string PngEndedBeforeAClaim(size_t chunkBytes) {
  std::string claim(16, '\x7f');
  return HostilePictures::PngWithChunksBeforeItsEnd(Png64(), HostilePictures::Chunk("prVt", std::string(chunkBytes, 'x'))) + claim;
}

std::vector<std::string> Inputs() {
  std::vector<std::string> inputs;
  const QDir seeds(PLUMARO_PICTURE_SEEDS);
  for (const QString& name : seeds.entryList(QDir::Files)) {
    QFile file(seeds.filePath(name));
    if (file.open(QIODevice::ReadOnly)) inputs.push_back(file.readAll().toStdString());
  }
  EXPECT_GE(inputs.size(), 15u);
  for (const HostilePictures::Case& c : HostilePictures::Cases()) inputs.push_back(c.bytes);
  for (const size_t chunkBytes : {0, 3, 9, 40}) inputs.push_back(PngEndedBeforeAClaim(chunkBytes));
  inputs.push_back(HostilePictures::WebpAnimation(300, 200, QImage(16, 16, QImage::Format_RGB32)));
  inputs.push_back(HostilePictures::GifOfFrames(100, 100, {{0, 0, 40, 30}, {10, 10, 300, 20, 9000}, {0, 0, 7, 7, -1, true}}));
  const std::string text = HostilePictures::Chunk("tEXt", std::string("Comment\0", 8) + std::string(30, 't'));
  inputs.push_back(HostilePictures::PngWithChunksBeforeItsEnd(Png64(), text + text));
  inputs.push_back(HostilePictures::IcoOf(Png64(), 2, 16));
  inputs.push_back(HostilePictures::IcnsOf(HostilePictures::PngWithChunksBeforeItsEnd(Png64(), text), "odrp"));
  const HostilePictures::JpegParts baseline = HostilePictures::GreyJpegParts(16, 16);
  const HostilePictures::JpegTiffPage tiles{64, 48, {16, 16}, baseline.image, baseline.tables};
  const HostilePictures::JpegTiffPage scans{64, 48, {0, 8}, HostilePictures::ProgressiveJpegOfScans(64, 8, kMostTiffJpegScans), ""};
  for (const bool bigEndian : {false, true}) inputs.push_back(HostilePictures::JpegTiffBytes({tiles, scans, tiles}, bigEndian));
  return inputs;
}

// All that the checks tell of the bytes, for images 0 to 2: what they hold and what they hide; and
// the canvases they tell.
std::string Answers(ImageBytes& bytes) {
  std::string answers;
  std::vector<ImageClaims::ByteEdit> hiding;
  const auto hide = [&hiding](ImageClaims::ByteEdit edit) { hiding.push_back(edit); };
  for (const Reach reach : {Reach::Header, Reach::Whole})
    for (int index = 0; index < 3; ++index) answers += ImageClaims::Held(bytes, reach, index, hide) ? 'y' : 'n';
  // Appended a part at a time: GCC takes " " + a string, inlined here, for an overlapping copy.
  for (const ImageClaims::ByteEdit& edit : hiding) answers.append(" ").append(std::to_string(edit.At)).append("=").append(std::to_string(int{edit.Byte}));
  if (const std::optional<ImageCanvas::Canvas> canvas = ImageCanvas::Of(bytes))
    answers += std::string(" ") + canvas->Format + " " + std::to_string(canvas->Size.width()) + "x" + std::to_string(canvas->Size.height()) +
               " " + std::to_string(canvas->Count);
  if (const std::optional<QSize> largest = ImageCanvas::LargestGifDecoding(bytes, 2))
    answers += " decoding " + std::to_string(largest->width()) + "x" + std::to_string(largest->height());
  if (const std::optional<ImageClaims::IconPng> png = ImageClaims::IconPngOf(bytes, 0))
    answers += " icon's PNG " + std::to_string(png->Size.width()) + "x" + std::to_string(png->Size.height()) + (png->OfTheImage ? "" : " at most");
  if (const std::optional<ImageCanvas::CanvasFlag> flag = ImageCanvas::FlagThatClearsTheCanvas(bytes))
    answers += " flag " + std::to_string(flag->At) + " " + std::to_string(int{flag->Flag});
  return answers;
}

}  // namespace

// The checks give the same answers on bytes read from a device a window of a few bytes at a
// time as on the same bytes held in memory, for every seed of the fuzzer and every damaged file:
// a window moved by one field never changes what an earlier one read.
TEST(ImageClaims, ADeviceReadByWindowsIsCheckedAsTheBytesHeld) {
  for (const std::string& input : Inputs()) {
    ImageBytes held(input);
    const std::string expected = Answers(held);
    const std::string before = "before";
    QByteArray data = QByteArray::fromStdString(before + input);
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    for (qint64 window = 1; window <= 8; ++window) {
      ImageBytes read(device, static_cast<qint64>(before.size()), window);
      EXPECT_EQ(Answers(read), expected) << "window " << window << ", " << input.size() << " bytes starting " << input.substr(0, 4);
    }
  }
}

// The PNG whose end chunk follows a chunk larger than the window is whole, as its end chunk ends
// reading before the bytes that follow claim anything.
TEST(ImageClaims, APngEndsAtItsEndChunkAfterAChunkLargerThanTheWindow) {
  const std::string png = PngEndedBeforeAClaim(40);
  QByteArray data = QByteArray::fromStdString(png);
  QBuffer device(&data);
  device.open(QIODevice::ReadOnly);
  ImageBytes read(device, 0, 8);
  EXPECT_TRUE(ImageClaims::Held(read, Reach::Whole));
}

namespace {

// What the checks tell of the bytes, for image 0: whether they hold it, and where they hide text.
struct Checked {
  bool held;
  std::vector<qint64> hidden;
};
Checked Check(const std::string& bytes, int index = 0) {
  ImageBytes held(bytes);
  Checked checked{};
  checked.held = ImageClaims::Held(held, Reach::Whole, index, [&checked](ImageClaims::ByteEdit edit) { checked.hidden.push_back(edit.At); });
  return checked;
}

}  // namespace

namespace {

uint32_t Big32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The chunks of a PNG as a decoder sees them: their types, each with whether its checksum is
// right.
std::vector<std::pair<std::string, bool>> ChunksOf(const std::string& png) {
  std::vector<std::pair<std::string, bool>> chunks;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = Big32(png, at);
    if (at + 12 + length > png.size()) break;
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    const bool right = crc32(0, typeAndData, 4 + length) == Big32(png, at + 8 + length);
    chunks.emplace_back(png.substr(at + 4, 4), right);
    at += 12 + length;
  }
  return chunks;
}

}  // namespace

// Text chunks that follow one another are hidden as one private chunk, of their bytes joined
// with a right checksum, so that the edits stay few however many chunks a file holds: the
// decoder sees the PNG's other chunks as they were, each checksum right, and no text. A large
// chunk is hidden alone, and so are chunks beyond what one joined chunk takes.
TEST(ImageClaims, TextChunksThatFollowOneAnotherAreHiddenAsOne) {
  const std::string png = Png64();
  const std::string text = HostilePictures::Chunk("tEXt", std::string("Comment\0", 8) + std::string(24, 't'));
  const std::string compressed = HostilePictures::Chunk("zTXt", std::string("Comment\0\0", 9) + std::string(100'000, 'z'));
  const std::string kept = HostilePictures::Chunk("prVt", "kept");
  const auto repeated = [](const std::string& chunk, int count) {
    std::string chunks;
    for (int i = 0; i < count; ++i) chunks += chunk;
    return chunks;
  };
  const struct {
    const char* what;
    std::string chunks;  // before the end chunk
    size_t mostEdits;
  } cases[] = {
      {"one text chunk", text, 5},
      {"two text chunks", text + text, 9},
      {"20,000 text chunks", repeated(text, 20'000), 200},
      {"text chunks around a chunk kept", text + text + kept + text + text, 18},
      {"a large compressed text chunk between text chunks", text + text + compressed + text, 9 + 5 + 5},
  };
  const QImage plain = QImage::fromData(QByteArray::fromStdString(png));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = HostilePictures::PngWithChunksBeforeItsEnd(png, c.chunks);
    std::string shown = bytes;
    size_t edits = 0;
    ImageBytes held(bytes);
    ASSERT_TRUE(ImageClaims::Held(held, Reach::Whole, 0, [&](ImageClaims::ByteEdit edit) {
      shown[static_cast<size_t>(edit.At)] = edit.Byte;
      ++edits;
    }));
    EXPECT_LE(edits, c.mostEdits);
    std::vector<std::string> expected, seen;
    for (const auto& [type, right] : ChunksOf(bytes))
      if (type != "tEXt" && type != "zTXt") expected.push_back(type);
    for (const auto& [type, right] : ChunksOf(shown)) {
      EXPECT_TRUE(right) << type;
      if (type != "teXt" && type != "ztXt") seen.push_back(type);  // hidden
      EXPECT_TRUE(type != "tEXt" && type != "zTXt") << type;
    }
    EXPECT_EQ(seen, expected);
    const QImage decoded = QImage::fromData(QByteArray::fromStdString(shown), "png");
    EXPECT_EQ(decoded, plain);
    EXPECT_TRUE(decoded.textKeys().isEmpty());
  }
}

// The PNG of an ICNS element is checked the same inside each kind of variant container as alone,
// which Qt's reader walks into: a chunk claiming past the element is refused, and text is hidden
// at the same places, a container's head further on.
TEST(ImageClaims, AnIcnsElementIsCheckedTheSameInsideAVariantContainer) {
  const std::string text = HostilePictures::Chunk("zTXt", std::string("Comment\0\0", 9) + std::string(30, 'x'));
  const std::string withText = HostilePictures::PngWithChunksBeforeItsEnd(Png64(), text + text);
  constexpr qint64 kContainerHead = 8;
  for (const std::string& png : {withText, HostilePictures::PngWithATextChunkBeyondItsEnd()}) {
    const Checked alone = Check(HostilePictures::IcnsOf(png));
    for (const char* container : {"tile", "over", "open", "drop", "odrp"}) {
      SCOPED_TRACE(container);
      const Checked inside = Check(HostilePictures::IcnsOf(png, container));
      EXPECT_EQ(inside.held, alone.held);
      ASSERT_EQ(inside.hidden.size(), alone.hidden.size());
      for (size_t i = 0; i < alone.hidden.size(); ++i) EXPECT_EQ(inside.hidden[i], alone.hidden[i] + kContainerHead);
    }
  }
  // The two chunks, joined: the first's length and a letter of its name, the last's checksum.
  EXPECT_EQ(Check(HostilePictures::IcnsOf(withText)).hidden.size(), 9u);
}

// The PNG that an ICNS icon's table of contents names where no element starts, inside a junk
// element, is checked as the same PNG as an element is, for every image that names it, whether
// the entry's length lets the PNG's bytes run to the end of the file (0, or fewer than a head's 8
// bytes) or is the PNG's own; and its text is hidden at the same places, further on in the file.
// Named by a length that ends before the PNG does, it is refused.
TEST(ImageClaims, WhatAnIcnsTableOfContentsNamesIsCheckedAsAnElement) {
  const std::string text = HostilePictures::Chunk("zTXt", std::string("Comment\0\0", 9) + std::string(30, 'x'));
  const std::string withText = HostilePictures::PngWithChunksBeforeItsEnd(Png64(), text + text);
  const auto junkHolding = [](const std::string& png) { return HostilePictures::IcnsElement("junk", std::string(24, 'j') + png); };
  const auto lengthOf = [](const std::string& png) { return static_cast<uint32_t>(8 + png.size()); };
  constexpr qint64 kAsAnElement = 16;  // after the file's head and the element's
  for (const std::string& png : {withText, HostilePictures::PngWithATextChunkBeyondItsEnd()}) {
    const Checked alone = Check(HostilePictures::IcnsOf(png));
    const struct {
      const char* what;
      std::string bytes;
      int images;  // naming it
    } icons[] = {
        {"named by its own length", HostilePictures::IcnsNamingInsideAnElement(png), 1},
        {"named three times by lengths of 0", HostilePictures::IcnsNamingInsideAnElement(png, 3), 3},
        {"named by a length of 5", HostilePictures::IcnsListing({{"xtra", 24}, {"ic10", 5}}, junkHolding(png)), 1},
        {"named after an entry of 0 bytes", HostilePictures::IcnsListing({{"xtra", 24}, {"ic10", 0}, {"ic10", lengthOf(png)}}, junkHolding(png)), 2},
    };
    for (const auto& icon : icons) {
      SCOPED_TRACE(icon.what);
      const qint64 further = static_cast<qint64>(icon.bytes.find(png)) - kAsAnElement;
      for (int index = 0; index < icon.images; ++index) {
        const Checked named = Check(icon.bytes, index);
        EXPECT_EQ(named.held, alone.held);
        ASSERT_EQ(named.hidden.size(), alone.hidden.size());
        for (size_t i = 0; i < alone.hidden.size(); ++i) EXPECT_EQ(named.hidden[i], alone.hidden[i] + further);
      }
    }
  }
  EXPECT_FALSE(Check(HostilePictures::IcnsListing({{"xtra", 24}, {"ic10", lengthOf(withText) / 2}}, junkHolding(withText))).held);
}

// The rows that a GIF frame's data fills are counted to the pixel on what encoders write: strings
// of every length, codes of every width, a code that names the string it adds, a table cleared
// when full or kept full. Each stream is first read by Qt's decoder as the pixels it encodes.
TEST(ImageCanvas, TheRowsAGifFramesDataFillsAreCountedToThePixel) {
  const struct {
    const char* what;
    int width, rows;
    uint32_t leastCodeBits;
    int colours, run;  // noise of so many colours, in runs of so many pixels
    bool clearWhenFull;
  } cases[] = {
      {"noise of 4 colours", 100, 100, 2, 4, 1, true},
      {"noise of 256 colours, the table cleared when full", 150, 120, 8, 256, 1, true},
      {"noise of 256 colours, the table kept full", 150, 120, 8, 256, 1, false},
      {"runs of 8 colours, long strings", 64, 500, 3, 8, 40, false},
      {"one pixel wide, 16 colours", 1, 5000, 4, 16, 3, true},
      {"one pixel wide, 2 colours, the table kept full", 1, 30000, 2, 2, 1, false},
      // Data of several pieces of what is counted at a time, codes across their ends.
      {"noise of 256 colours, 300 x 300, the table cleared when full", 300, 300, 8, 256, 1, true},
      {"noise of 64 colours, 300 x 300, the table kept full", 300, 300, 6, 64, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> indices(static_cast<size_t>(c.width) * c.rows);
    uint32_t state = 12345;
    for (size_t i = 0; i < indices.size(); ++i) {
      if (i % c.run == 0) state = state * 1664525u + 1013904223u;
      indices[i] = static_cast<uint8_t>((state >> 16) % c.colours);
    }
    const QImage decoded = QImage::fromData(QByteArray::fromStdString(HostilePictures::GreyGif(indices, c.width, c.leastCodeBits, c.clearWhenFull, c.rows)), "gif");
    ASSERT_EQ(decoded.size(), QSize(c.width, c.rows));
    for (size_t i = 0; i < indices.size(); i += 97)
      ASSERT_EQ(qRed(decoded.pixel(static_cast<int>(i % c.width), static_cast<int>(i / c.width))), indices[i]) << "pixel " << i;
    const std::string claimingOneRow = HostilePictures::GreyGif(indices, c.width, c.leastCodeBits, c.clearWhenFull, 1);
    ImageBytes bytes(claimingOneRow);
    EXPECT_EQ(ImageCanvas::LargestGifDecoding(bytes, 0), QSize(c.width, c.rows));
  }
}
