/*
 * Pins down the byte format and the reading rules of BinaryStream, mostly on streams held in
 * memory. Tests either compare the raw bytes after writing or set the position back to 0 and read
 * the values again. Reads of typed values raise IOException when bytes run out, while Read and
 * ReadThrough settle for what is left.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryFile>

#include <functional>
#include <vector>

#include "BinaryStream.h"
#include "RuntimeException.h"

namespace {
// Takes ints so that values above 0x7F need no cast at the call, and keeps zero bytes, at which a
// string built from a plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
}  // namespace

TEST(BinaryStream, WritesEachPrimitiveAsItsExactBytes) {
  struct Case {
    const char* what;
    std::function<void(BinaryStream&)> write;
    std::string bytes;
  };
  const Case cases[] = {
      {"1", [](BinaryStream& s) { s.WriteLong(1); }, Bytes({1, 0, 0, 0})},
      {"-2", [](BinaryStream& s) { s.WriteLong(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF})},
      {"min", [](BinaryStream& s) { s.WriteLong(INT32_MIN); }, Bytes({0, 0, 0, 0x80})},
      {"big-endian", [](BinaryStream& s) { s.LittleEndian = false; s.WriteLong(0x01020304); }, Bytes({1, 2, 3, 4})},
      {"true", [](BinaryStream& s) { s.WriteBoolean(true); }, Bytes({1})},
      {"false", [](BinaryStream& s) { s.WriteBoolean(false); }, Bytes({0})},
      {"string", [](BinaryStream& s) { s.WritePString("\xC3\xA9t\xC3\xA9"); }, Bytes({5, 0xC3, 0xA9, 't', 0xC3, 0xA9})},
      {"empty string", [](BinaryStream& s) { s.WritePString(""); }, Bytes({0})},
      {"raw", [](BinaryStream& s) { s.Write(Bytes({0, 0xFF})); }, Bytes({0, 0xFF})},
  };
  for (const Case& c : cases) {
    // A fresh stream for each case keeps the byte order set by one from reaching the next.
    auto stream = BinaryStream::FromBytes();
    c.write(*stream);
    EXPECT_EQ(stream->Data(), c.bytes) << c.what;
  }
}

TEST(BinaryStream, ReadsBackWhatItWrote) {
  auto stream = BinaryStream::FromBytes();
  stream->WriteLong(-123456789);
  stream->WriteBoolean(true);
  stream->WritePString("Annotation");
  stream->LittleEndian = false;
  stream->WriteLong(42);
  stream->LittleEndian = true;
  stream->SetPosition(0);
  EXPECT_EQ(stream->ReadLong(), -123456789);
  EXPECT_TRUE(stream->ReadBoolean());
  EXPECT_EQ(stream->ReadPString(), "Annotation");
  // 42 was written big-endian as 0, 0, 0, 0x2A; read little-endian, these bytes give 0x2A000000.
  EXPECT_NE(stream->ReadLong(), 42);  // the byte order matters
  EXPECT_TRUE(stream->EndOfFile());
  // The string takes 11 bytes: one for its length and ten for its characters.
  EXPECT_EQ(stream->Length(), 4 + 1 + 11 + 4);
}

TEST(BinaryStream, CutsLongStringsAt255BytesOnACharacterBoundary) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t kept;
  };
  // The length is a single byte, so at most 255 bytes fit, and a character that would cross that
  // limit is dropped whole. After one ASCII byte, 84 three-byte characters end at 1 + 252 = 253,
  // and another would reach 256. Bytes of 0x80 alone offer no character start to cut at, so all
  // 255 are kept.
  const Case cases[] = {
      {"two-byte characters", Repeat("\xC3\xA9", 150), 254},
      {"three-byte characters", Repeat("\xE2\x82\xAC", 100), 255},
      {"three-byte characters after one ASCII", "a" + Repeat("\xE2\x82\xAC", 100), 253},
      {"four-byte characters", Repeat("\xF0\x9F\x98\x80", 75), 252},
      {"not UTF-8 at all", std::string(300, '\x80'), 255},
  };
  for (const Case& c : cases) {
    auto stream = BinaryStream::FromBytes();
    stream->WritePString(c.text);
    stream->WriteLong(7);
    EXPECT_EQ(stream->Length(), static_cast<int64_t>(1 + c.kept + 4)) << c.what;
    stream->SetPosition(0);
    EXPECT_EQ(stream->ReadPString(), c.text.substr(0, c.kept)) << c.what;
    EXPECT_EQ(stream->ReadLong(), 7) << c.what;  // the rest stays readable
  }
}

TEST(BinaryStream, ReadsStringBytesUnchangedEvenWhenNotUtf8) {
  // The first byte, 3, is the length; the zero at the end belongs to the string and does not
  // terminate it.
  auto stream = BinaryStream::FromBytes(Bytes({3, 0xFF, 0xC3, 0x00}));
  EXPECT_EQ(stream->ReadPString(), Bytes({0xFF, 0xC3, 0x00}));
}

TEST(BinaryStream, ReadingPastTheEndRaises) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(BinaryStream&)> read;
  };
  const Case cases[] = {
      {"long", Bytes({1, 2, 3}), [](BinaryStream& s) { s.ReadLong(); }},
      {"boolean", "", [](BinaryStream& s) { s.ReadBoolean(); }},
      {"string longer than the data", Bytes({5, 'a', 'b'}), [](BinaryStream& s) { s.ReadPString(); }},
  };
  for (const Case& c : cases) {
    auto stream = BinaryStream::FromBytes(c.bytes);
    EXPECT_THROW(c.read(*stream), IOException) << c.what;
  }
}

TEST(BinaryStream, ReadGivesWhatIsThereUpToTheCount) {
  auto stream = BinaryStream::FromBytes("%PDF");
  // A huge count is a limit, not a size that must be met; at the end, Read gives an empty string
  // and does not raise.
  EXPECT_EQ(stream->Read(INT32_MAX), "%PDF");
  EXPECT_EQ(stream->Read(10), "");
  EXPECT_TRUE(stream->EndOfFile());
}

TEST(BinaryStream, ReadThroughHandsOnlyTheNextBytesThenMovesPastThem) {
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write("abcdef");
  file.close();
  // The file is opened again by name because the stream takes ownership of its QFile. The
  // QTemporaryFile must outlive the loop, as its destructor removes the file.
  auto onDisk = std::make_unique<QFile>(file.fileName());
  ASSERT_TRUE(onDisk->open(QIODevice::ReadOnly));
  struct Case {
    const char* what;
    std::shared_ptr<BinaryStream> stream;
  };
  const Case cases[] = {
      {"memory", BinaryStream::FromBytes("abcdef")},
      {"file", BinaryStream::ForReading(std::move(onDisk))},
  };
  for (const Case& c : cases) {
    std::vector<std::string> handed;
    // Starts the window at offset 1, so that positions inside it differ from those in the stream.
    EXPECT_EQ(c.stream->ReadByte(), 'a') << c.what;
    // The reader takes part of its bytes, seeks back and tries to read beyond them.
    c.stream->ReadThrough(3, [&](QIODevice& bytes) {
      handed.push_back(bytes.read(2).toStdString());
      // Position 1 counts from the start of the window "bcd", so readAll gives "cd" and stops
      // before "e".
      bytes.seek(1);
      handed.push_back(bytes.readAll().toStdString());
    });
    // The reader took four bytes in all by going back, yet the stream moved on by the three of the
    // window, from 1 to 4.
    EXPECT_EQ(c.stream->ReadByte(), 'e') << c.what;
    // Only "f" is left, so a count of 10 hands over one byte.
    c.stream->ReadThrough(10, [&](QIODevice& bytes) { handed.push_back(bytes.readAll().toStdString()); });
    EXPECT_EQ(handed, (std::vector<std::string>{"bc", "cd", "f"})) << c.what;
    EXPECT_TRUE(c.stream->EndOfFile()) << c.what;
  }
}

TEST(BinaryStream, AClosedStreamRaises) {
  auto stream = BinaryStream::FromBytes("abcd");
  stream->Close();
  EXPECT_THROW(stream->ReadLong(), IOException);
  EXPECT_THROW(stream->Write("x"), IOException);
  // Closing a second time is harmless, unlike reading or writing after the first.
  EXPECT_NO_THROW(stream->Close());
}
