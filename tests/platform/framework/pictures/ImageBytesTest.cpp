#include <gtest/gtest.h>

#include <QBuffer>

#include <string>

#include "ImageBytes.h"

namespace {

// Bytes that differ from one place to the next, past the window that a device is read by.
std::string Numbered(size_t size) {
  std::string bytes(size, '\0');
  uint32_t value = 7;
  for (char& byte : bytes) byte = static_cast<char>((value = value * 1103515245u + 12345u) >> 24);
  return bytes;
}

}  // namespace

// A device's bytes read a window at a time are the bytes held in memory, at every place a walk
// forward or a look at the end asks for (a field across the windows' border included), and the
// device is left where it was.
TEST(ImageBytes, ADeviceReadByWindowsGivesTheBytesHeld) {
  const std::string all = Numbered(3'000'000);
  constexpr qint64 kStart = 5;
  const std::string_view image = std::string_view(all).substr(kStart);
  QByteArray data = QByteArray::fromStdString(all);
  QBuffer device(&data);
  device.open(QIODevice::ReadOnly);
  device.seek(1234);
  {
    ImageBytes held(image);
    ImageBytes read(device, kStart);
    EXPECT_EQ(read.Size(), held.Size());
    const qint64 window = qint64{1} << 20;
    for (const qint64 at : {qint64{0}, qint64{16}, window - 2, window + 3, 2 * window - 1, held.Size() - 18, held.Size() - 1}) {
      SCOPED_TRACE(at);
      EXPECT_EQ(read.At(at, 18), held.At(at, 18));
      EXPECT_EQ(read.Big32(at), held.Big32(at));
      EXPECT_EQ(read.Little24(at), held.Little24(at));
    }
    EXPECT_EQ(read.At(held.Size(), 4), std::string_view());
    EXPECT_EQ(read.Byte(-1), 0u);
  }
  EXPECT_EQ(device.pos(), 1234);
}
