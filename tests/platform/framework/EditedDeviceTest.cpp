#include <gtest/gtest.h>

#include <QBuffer>

#include <string>

#include "EditedDevice.h"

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
