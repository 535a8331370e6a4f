#include <gtest/gtest.h>

#include <QBuffer>

#include <string>

#include "EditedDevice.h"
#include "PeakMemory.h"

// The device shows the source's bytes from its start with the changed bytes, whichever way they
// are read (a byte at a time, in parts, after a seek back), a change made after the bytes around
// it were read ahead included, once they are read again.
TEST(EditedDevice, ShowsTheSourceFromItsStartWithTheChangedBytes) {
  QByteArray source(100'000, '\0');
  for (qsizetype i = 0; i < source.size(); ++i) source[i] = static_cast<char>('a' + i % 26);
  QBuffer buffer(&source);
  buffer.open(QIODevice::ReadOnly);
  constexpr qint64 kStart = 7;
  EditedDevice device(buffer, kStart);
  device.Change(3, '#');
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  QByteArray expected = source.mid(kStart);
  expected[3] = '#';
  EXPECT_EQ(device.size(), expected.size());
  char first = 0;
  ASSERT_TRUE(device.getChar(&first));
  EXPECT_EQ(first, expected[0]);
  device.Change(500, '!');
  device.Reread();
  expected[500] = '!';
  EXPECT_EQ(device.read(999), expected.mid(1, 999));
  ASSERT_TRUE(device.seek(2));
  EXPECT_EQ(device.read(4), expected.mid(2, 4));
  ASSERT_TRUE(device.seek(0));
  EXPECT_EQ(device.readAll(), expected);
  device.Change(expected.size(), '?');
  EXPECT_EQ(device.size(), expected.size());
}

// Zeros asked for after the source's bytes are read after its last byte, whether a read spans
// the end, starts among the zeros or reads everything, and with the changed bytes.
TEST(EditedDevice, ShowsZerosAfterTheSource) {
  QByteArray source("abcdefghij");
  QBuffer buffer(&source);
  buffer.open(QIODevice::ReadOnly);
  EditedDevice device(buffer, 2);
  device.Change(1, '#');
  device.AppendZeros(3);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
  const QByteArray expected = QByteArray("c#efghij") + QByteArray(3, '\0');
  EXPECT_EQ(device.size(), expected.size());
  ASSERT_TRUE(device.seek(6));
  EXPECT_EQ(device.read(3), expected.mid(6, 3));
  ASSERT_TRUE(device.seek(9));
  EXPECT_EQ(device.read(5), expected.mid(9));
  ASSERT_TRUE(device.seek(0));
  EXPECT_EQ(device.readAll(), expected);
}

namespace {

// A source that counts the questions of its size and its seeks.
class CountingBuffer : public QBuffer {
public:
  using QBuffer::QBuffer;
  qint64 size() const override {
    ++sizes;
    return QBuffer::size();
  }
  bool seek(qint64 pos) override {
    ++seeks;
    return QBuffer::seek(pos);
  }
  mutable int sizes = 0;
  int seeks = 0;
};

QByteArray Lettered(qsizetype size) {
  QByteArray bytes(size, '\0');
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

}  // namespace

// A decoder that seeks to every small part of a file in turn (the tiles of a TIFF, one after
// another) costs the source no question of its size, and no seek but the first: each costs a
// file a system call, and a buffered source what it read ahead.
TEST(EditedDevice, ReadsThroughWithoutAskingTheSourceItsSizeOrSeekingItInPlace) {
  QByteArray source = Lettered(100'000);
  CountingBuffer buffer(&source);
  buffer.open(QIODevice::ReadOnly);
  EditedDevice device(buffer, 7);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  const int sizesBefore = buffer.sizes;
  const int seeksBefore = buffer.seeks;
  for (qint64 at = 0; at + 100 <= device.size(); at += 100) {
    ASSERT_TRUE(device.seek(at));
    ASSERT_EQ(device.read(100), source.mid(7 + at, 100));
  }
  EXPECT_EQ(buffer.sizes - sizesBefore, 0);
  EXPECT_LE(buffer.seeks - seeksBefore, 1);
}

// Changed bytes, made in any order, next to one another, over one another, again in the order
// they were first made or far apart, read in parts that begin and end inside them, are the
// bytes changed last.
TEST(EditedDevice, ShowsEveryChangeWhateverItsOrder) {
  QByteArray source = Lettered(10'000);
  QBuffer buffer(&source);
  buffer.open(QIODevice::ReadOnly);
  EditedDevice device(buffer, 0);
  QByteArray expected = source;
  const auto change = [&](qint64 at, char byte) {
    device.Change(at, byte);
    expected[at] = byte;
  };
  for (int walk = 0; walk < 2; ++walk)
    for (qint64 chunk = 0; chunk < 200; ++chunk) {
      change(chunk * 40 + 5, static_cast<char>('A' + walk));
      for (qint64 i = 0; i < 4; ++i) change(chunk * 40 + 20 + i, static_cast<char>('0' + walk * 4 + i));
    }
  for (qint64 at = 9'000; at < 9'020; ++at) change(at, '#');  // longer than a run
  for (qint64 at = 9'500; at > 9'480; --at) change(at, '<');  // backwards
  change(9'479, '[');  // just before a run
  change(9'501, ']');  // just after one
  change(3, '!');      // before all
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  EXPECT_EQ(device.readAll(), expected);
  for (const qint64 part : {1, 3, 5, 8}) {
    SCOPED_TRACE(part);
    ASSERT_TRUE(device.seek(0));
    QByteArray read;
    while (!device.atEnd()) read += device.read(part);
    EXPECT_EQ(read, expected);
  }
}

// The changes that hide a PNG's text chunks, a letter of the name and four bytes of checksum
// each, take little memory however many chunks there are: those of 200,000 chunks of 36 bytes,
// a 7 MB file, took 16 MB when each changed byte was kept apart; they take 5 MB.
TEST(EditedDevice, ChangesHidingManyChunksTakeLittleMemory) {
  constexpr qint64 kChunks = 200'000;
  constexpr qint64 kChunkBytes = 36;
  QByteArray source(kChunks * kChunkBytes, 'x');
  QBuffer buffer(&source);
  buffer.open(QIODevice::ReadOnly);
  EditedDevice device(buffer, 0);
  const PeakMemory peak;
  for (qint64 chunk = 0; chunk < kChunks; ++chunk) {
    device.Change(chunk * kChunkBytes + 5, 'e');
    for (qint64 i = 0; i < 4; ++i) device.Change(chunk * kChunkBytes + 32 + i, 'c');
  }
  EXPECT_LT(peak.RiseMB(), 12);
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  QByteArray chunk(kChunkBytes, 'x');
  chunk[5] = 'e';
  chunk.replace(32, 4, "cccc");
  EXPECT_EQ(device.readAll(), chunk.repeated(kChunks));
}
