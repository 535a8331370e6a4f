/*
 * Writes an annotated document to a stream and rebuilds one from it. Write and ReadBody go through
 * the same sequence: path, picture, fonts, styles, annotations, layers, trailing size. Read then
 * has RepairIndices bring indices back into range and RestoreBackgroundPicture settle where the
 * picture comes from. Points stay in the pixels of the saved fit until MatchPointsToPicture runs,
 * which needs APicture at its present size. The Nbr counters mirror the vector sizes and have to
 * change together with them.
 */
#include "TAnnoted.h"

#include "Annotate.h"
#include "BackgroundPicture.h"
#include "BinaryStream.h"
#include "FilePict.h"
#include "FolderItem.h"
#include "Int32Math.h"
#include "Picture.h"
#include "RecordFields.h"
#include "RuntimeException.h"
#include "SystemFunctions.h"

namespace {
// The fewest bytes each record takes in a file of any version: counts are checked against them.
constexpr int64_t FontRecordBytes = 20;
// The smallest style comes from a file before version 3, which has no margin, form or vertical
// offset, and has empty strings.
constexpr int64_t StyleRecordBytes = 94;
// Two indices (8), two points (16), the length byte of an empty text (1) and the wrap width (4)
// make 29; the other fields came with later versions.
constexpr int64_t MessageRecordBytes = 29;
// The visible flag (1) and the entry count (4): names are stored only from version 9 on.
constexpr int64_t LayerRecordBytes = 5;

// From this version on the picture itself lies between the path and the default font, so the test
// in ReadBody also keeps the stream aligned for older files.
constexpr int32_t PictureBlockVersion = 10;

// The count comes from the vector, not from the counter passed in, so the number in the file
// matches the records after it; the counter is refreshed on the way.
template <class Record, class WriteOne>
void WriteRecords(BinaryStream& s, const std::vector<std::shared_ptr<Record>>& records, int32_t& count, WriteOne writeOne) {
  count = static_cast<int32_t>(records.size());
  s.WriteLong(count);
  for (const auto& record : records) writeOne(Deref(record));
}

// The count is read against minimumBytes before the vector is sized by it. If readOne throws, the
// slots after that record stay null while count already holds the full number.
template <class Record, class ReadOne>
void ReadRecords(BinaryStream& s, int64_t minimumBytes, std::vector<std::shared_ptr<Record>>& records, int32_t& count,
                 ReadOne readOne) {
  count = RecordFields::ReadCount(s, minimumBytes);
  records.resize(static_cast<size_t>(count));
  for (auto& record : records) {
    record = std::make_shared<Record>();
    readOne(*record);
  }
}

}  // namespace

// Any change of order or field here needs the same change in ReadBody, tied to a new version
// number.
void TAnnoted::Write(BinaryStream& s, bool& ok) {
  s.WritePString(BackGroundImagePath);
  Annotate::WriteBinaryPicture(s, Annotate::ppLoaded, ok);
  if (!ok) return;
  Deref(DefaultFont).write(s);
  WriteRecords(s, ExtraFonts, NbrExtraFonts, [&](const TFont& f) { f.write(s); });
  Deref(DefauftIndicatorParameters).Write(s);
  WriteRecords(s, ExtraIndicatorParameters, NbrExtraIndicatorParameters, [&](const TIndicatorsParameters& p) { p.Write(s); });
  WriteRecords(s, Messages, NbrMessages, [&](const TMessage& m) { m.Write(s); });
  WriteRecords(s, Layer, NbrLayers, [&](const TLayer& l) { l.Write(s); });
  // Without a fitted picture no size is stored, and the points will be taken as they are when the
  // file is opened.
  if (APicture) TrailingRecords::Write(s, {APicture->Width(), APicture->Height()});
}

// Indices are repaired before the picture is sought, so the arrays are consistent even when the
// user gives up and the result is false.
bool TAnnoted::Read(BinaryStream& s, int32_t version, BackgroundPicture& picture) {
  ReadBody(s, version, picture);
  RepairIndices();
  return RestoreBackgroundPicture(version, picture);
}

// Deleted annotations are carried over too. The points are changed in place, so whoever shares one
// sees it move.
void TAnnoted::MatchPointsToPicture() {
  if (APicture) {
    const int32_t width = APicture->Width(), height = APicture->Height();
    for (const std::shared_ptr<TMessage>& m : Messages)
      for (TPt* p : {Deref(m).Pi.get(), m->Pf.get()}) {
        if (!p) continue;
        const TPt matched = MatchedToPicture(*p, width, height);
        p->Set(matched.x, matched.y);
      }
  }
  // Once the size is cleared MatchedToPicture returns points unchanged, so a second call cannot
  // scale them twice.
  FittedWhenSaved = {};
}

// Saved at 800 x 600 and now 400 x 300, the point (200, 150) becomes (100, 75). Known also
// guarantees that neither divisor is zero.
TPt TAnnoted::MatchedToPicture(const TPt& p, int32_t width, int32_t height) const {
  const TrailingRecords::FittedSize& saved = FittedWhenSaved;
  if (!saved.Known() || (width == saved.Width && height == saved.Height)) return p;
  TPt matched;
  // The cast comes before the division: in integers 400 / 800 would be 0 and every point would
  // collapse to the edge.
  matched.Set(ToPixel(p.x * (static_cast<double>(width) / saved.Width)), ToPixel(p.y * (static_cast<double>(height) / saved.Height)));
  return matched;
}

std::shared_ptr<TLayer> TAnnoted::FirstLayer() {
  auto layer = std::make_shared<TLayer>();
  layer->Visible = true;
  layer->Name = Annotate::StrLayer + " # 0";
  return layer;
}

void TAnnoted::ReadBody(BinaryStream& s, int32_t version, BackgroundPicture& picture) {
  BackGroundImagePath = s.ReadPString();
  if (version >= PictureBlockVersion) {
    picture.DisplayName = Annotate::PictureDisplayName(BackGroundImagePath);
    // The flag is not consulted here; RestoreBackgroundPicture judges by picture.Full after the
    // whole body has been read.
    bool decoded = false;
    picture.Full = Annotate::ReadBinaryPicture(s, decoded);
  }
  DefaultFont = std::make_shared<TFont>();
  DefaultFont->Read(s);
  ReadRecords(s, FontRecordBytes, ExtraFonts, NbrExtraFonts, [&](TFont& f) { f.Read(s); });
  DefauftIndicatorParameters = std::make_shared<TIndicatorsParameters>();
  DefauftIndicatorParameters->Read(s, version);
  ReadRecords(s, StyleRecordBytes, ExtraIndicatorParameters, NbrExtraIndicatorParameters,
              [&](TIndicatorsParameters& p) { p.Read(s, version); });
  ReadRecords(s, MessageRecordBytes, Messages, NbrMessages, [&](TMessage& m) { m.Read(s, version); });
  // Summed over all layers in 64 bits, since many layers with acceptable counts could still add up
  // to too much.
  int64_t layerEntries = 0;
  ReadRecords(s, LayerRecordBytes, Layer, NbrLayers, [&](TLayer& l) {
    l.Read(s, version);
    layerEntries += l.NbrMessagesInLayer;
    if (layerEntries > RecordFields::MaxLayerEntries)
      throw IOException("The document's layers list more than " + std::to_string(RecordFields::MaxLayerEntries) + " entries");
  });
  // Has to come last, because it consumes records up to the end of the stream.
  FittedWhenSaved = TrailingRecords::Read(s);
}

void TAnnoted::RepairIndices() {
  for (int32_t i = 0; i < NbrMessages; ++i) {
    TMessage& m = Deref(At(Messages, i));
    // The position in Messages replaces whatever overlay index the file gave, so no two
    // annotations share an overlay.
    m.IndexIndicatorOverlay = i;
    // With 3 extra styles, index 2 stays and 3 becomes -1, the default style. Negative values
    // already mean the default and are left alone.
    if (m.IndexIndicatorsParameters >= NbrExtraIndicatorParameters) m.IndexIndicatorsParameters = -1;
  }
  for (const auto& layer : Layer) {
    // With 5 annotations the entries 0, 7, -1, 4 become 0, 4. The drawing order of the rest is
    // kept, and the counter has to follow the shorter list.
    std::erase_if(layer->IndexMessages, [&](int32_t index) { return index < 0 || index >= NbrMessages; });
    layer->NbrMessagesInLayer = static_cast<int32_t>(layer->IndexMessages.size());
  }
  // Guarantees at least one layer after reading.
  if (Layer.empty()) {
    Layer.push_back(FirstLayer());
    NbrLayers = 1;
  }
}

bool TAnnoted::RestoreBackgroundPicture(int32_t version, BackgroundPicture& picture) {
  if (version >= PictureBlockVersion) {
    picture.Relocalized = true;
    if (!picture.Full) throw IOException(Annotate::StrErrorReadingBin);
    return true;
  }
  picture.Relocalized = false;
  // An empty path counts as success with no picture loaded, and the user is not asked anything.
  return BackGroundImagePath.empty() || LoadPictureFromPath(picture);
}

// Tries the path, and after each failure lets the user pick another file, which becomes the stored
// path and is tried in turn. The loop ends when a picture loads, or when the user declines the
// question or cancels the file dialog.
bool TAnnoted::LoadPictureFromPath(BackgroundPicture& picture) {
  for (;;) {
    const std::shared_ptr<FolderItem> item = GetFolderItem(BackGroundImagePath);
    if (item && picture.Load(item)) return true;
    const std::string name = item ? item->DisplayName() : BackGroundImagePath;
    if (MsgBox(Annotate::Naming(Annotate::StrFileMissing, name), MsgBoxKind::Question, Annotate::StrFileMissingTitle) != MsgBoxAnswer::Yes)
      return false;
    const std::shared_ptr<FolderItem> chosen = GetOpenFolderItem(Deref(FilePict::myPictures()).DialogFilter());
    if (!chosen) return false;
    BackGroundImagePath = chosen->AbsolutePath();
    picture.Relocalized = true;
  }
}
