#include "TrailingRecords.h"

#include "BinaryStream.h"

namespace TrailingRecords {
namespace {
// "FITS" as its four bytes lie in the file.
constexpr int32_t FittedSizeTag = 0x53544946;
constexpr int32_t FittedSizeBytes = 8;
constexpr int32_t LargestSide = 65535;
constexpr int32_t RecordHeadBytes = 8;

int64_t Remaining(const BinaryStream& s) { return s.Length() - s.Position(); }
}  // namespace

bool FittedSize::Known() const {
  return Width >= 1 && Width <= LargestSide && Height >= 1 && Height <= LargestSide;
}

void Write(BinaryStream& s, const FittedSize& fitted) {
  if (!fitted.Known()) return;
  s.WriteLong(FittedSizeTag);
  s.WriteLong(FittedSizeBytes);
  s.WriteLong(fitted.Width);
  s.WriteLong(fitted.Height);
}

FittedSize Read(BinaryStream& s) {
  FittedSize fitted;
  // Every pass moves past a whole record, so the loop ends with the bytes.
  while (Remaining(s) >= RecordHeadBytes) {
    const int32_t tag = s.ReadLong();
    const int32_t bytes = s.ReadLong();
    if (bytes < 0 || bytes > Remaining(s)) break;
    const int64_t next = s.Position() + bytes;
    if (tag == FittedSizeTag && bytes >= FittedSizeBytes) {
      FittedSize read;
      read.Width = s.ReadLong();
      read.Height = s.ReadLong();
      if (read.Known()) fitted = read;
    }
    s.SetPosition(next);
  }
  return fitted;
}
}  // namespace TrailingRecords
