/*
 * Stores a layer as its flag, name and list of annotation indices; Read takes the indices
 * unchecked, and TAnnoted::RepairIndices drops the invalid ones afterwards.
 */
#include "TLayer.h"

#include "Annotate.h"
#include "BinaryStream.h"
#include "RecordFields.h"

void TLayer::Write(BinaryStream& s) const {
  s.WriteBoolean(Visible);
  s.WritePString(Name);
  // Taken from the list itself, so it matches the indices that follow.
  s.WriteLong(static_cast<int32_t>(IndexMessages.size()));
  for (int32_t index : IndexMessages) s.WriteLong(index);
}

void TLayer::Read(BinaryStream& s, int32_t version) {
  Visible = s.ReadBoolean();
  Name = version >= 9 ? s.ReadPString() : Annotate::StrLayer + " #0";
  // Each entry is a 4-byte index, the size the count is checked against.
  NbrMessagesInLayer = RecordFields::ReadCount(s, 4);
  IndexMessages.resize(static_cast<size_t>(NbrMessagesInLayer));
  for (int32_t& index : IndexMessages) index = s.ReadLong();
}
