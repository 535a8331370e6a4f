#include "TAnnoted.h"

#include "Annotate.h"
#include "BinaryStream.h"
#include "FilePict.h"
#include "FolderItem.h"
#include "ReadingHooks.h"
#include "RecordFields.h"
#include "RuntimeException.h"
#include "SystemFunctions.h"

namespace {
// The fewest bytes each record takes in a file of any version: counts are checked against them.
constexpr int64_t FontRecordBytes = 20;
constexpr int64_t StyleRecordBytes = 94;
constexpr int64_t MessageRecordBytes = 29;
constexpr int64_t LayerRecordBytes = 5;

constexpr int32_t PictureBlockVersion = 10;

template <class Record, class WriteOne>
void WriteRecords(BinaryStream& s, const std::vector<std::shared_ptr<Record>>& records, int32_t& count, WriteOne writeOne) {
  count = static_cast<int32_t>(records.size());
  s.WriteLong(count);
  for (const auto& record : records) writeOne(Deref(record));
}

template <class Record>
void ReadRecords(BinaryStream& s, int64_t minimumBytes, std::vector<std::shared_ptr<Record>>& records, int32_t& count) {
  count = RecordFields::ReadCount(s, minimumBytes);
  records.resize(static_cast<size_t>(count));
  for (auto& record : records) {
    record = std::make_shared<Record>();
    record->Read(s);
  }
}

std::string MissingPictureQuestion(const std::string& name) {
  std::string question = Annotate::StrFileMissing;
  const size_t at = question.find("IIII");
  if (at != std::string::npos) question.replace(at, 4, name);
  return question;
}
}  // namespace

void TAnnoted::Write(bool& ok) {
  BinaryStream& s = Deref(Annotate::stream);
  s.WritePString(BackGroundImagePath);
  Annotate::WriteBinaryPicture(Annotate::ppLoaded, ok);
  if (!ok) return;
  Deref(DefaultFont).write(s);
  WriteRecords(s, ExtraFonts, NbrExtraFonts, [&](const TFont& f) { f.write(s); });
  Deref(DefauftIndicatorParameters).Write(s);
  WriteRecords(s, ExtraIndicatorParameters, NbrExtraIndicatorParameters, [&](const TIndicatorsParameters& p) { p.Write(s); });
  WriteRecords(s, Messages, NbrMessages, [&](const TMessage& m) { m.Write(s); });
  WriteRecords(s, Layer, NbrLayers, [&](const TLayer& l) { l.Write(s); });
}

bool TAnnoted::Read() {
  ReadBody(Deref(Annotate::stream));
  RepairIndices();
  if (!RestoreBackgroundPicture()) return false;
  LoadParameters();
  return true;
}

void TAnnoted::LoadParameters() {
  if (ReadingHooks::LoadParameters) ReadingHooks::LoadParameters(*this);
}

std::shared_ptr<TLayer> TAnnoted::FirstLayer() {
  auto layer = std::make_shared<TLayer>();
  layer->Visible = true;
  layer->Name = Annotate::StrLayer + " # 0";
  return layer;
}

void TAnnoted::ReadBody(BinaryStream& s) {
  BackGroundImagePath = s.ReadPString();
  if (Annotate::MetaFileVersion >= PictureBlockVersion) {
    Annotate::BackGroundPictureName = Annotate::PictureDisplayName(BackGroundImagePath);
    bool decoded = false;
    Annotate::ppLoaded = Annotate::ReadBinaryPicture(decoded);
  }
  DefaultFont = std::make_shared<TFont>();
  DefaultFont->Read(s);
  ReadRecords(s, FontRecordBytes, ExtraFonts, NbrExtraFonts);
  DefauftIndicatorParameters = std::make_shared<TIndicatorsParameters>();
  DefauftIndicatorParameters->Read(s);
  ReadRecords(s, StyleRecordBytes, ExtraIndicatorParameters, NbrExtraIndicatorParameters);
  ReadRecords(s, MessageRecordBytes, Messages, NbrMessages);
  ReadRecords(s, LayerRecordBytes, Layer, NbrLayers);
}

void TAnnoted::RepairIndices() {
  for (int32_t i = 0; i < NbrMessages; ++i) {
    TMessage& m = Deref(At(Messages, i));
    m.IndexIndicatorOverlay = i;
    if (m.IndexIndicatorsParameters >= NbrExtraIndicatorParameters) m.IndexIndicatorsParameters = -1;
  }
  for (const auto& layer : Layer) {
    std::erase_if(layer->IndexMessages, [&](int32_t index) { return index < 0 || index >= NbrMessages; });
    layer->NbrMessagesInLayer = static_cast<int32_t>(layer->IndexMessages.size());
  }
  if (Layer.empty()) {
    Layer.push_back(FirstLayer());
    NbrLayers = 1;
  }
}

bool TAnnoted::RestoreBackgroundPicture() {
  if (Annotate::MetaFileVersion >= PictureBlockVersion) {
    Annotate::BackGroudPictRelocalized = true;
    if (!Annotate::ppLoaded) throw IOException(Annotate::StrErrorReadingBin);
    if (ReadingHooks::NewLoadBacgroundPicture) ReadingHooks::NewLoadBacgroundPicture();
    return true;
  }
  Annotate::BackGroudPictRelocalized = false;
  return BackGroundImagePath.empty() || LoadPictureFromPath();
}

bool TAnnoted::LoadPictureFromPath() {
  for (;;) {
    const std::shared_ptr<FolderItem> item = GetFolderItem(BackGroundImagePath);
    if (item && ReadingHooks::LoadBacgroundPicture && ReadingHooks::LoadBacgroundPicture(item)) return true;
    const std::string name = item ? item->DisplayName() : BackGroundImagePath;
    if (MsgBox(MissingPictureQuestion(name), MsgBoxKind::Question, ReadingHooks::WarningTitle) != MsgBoxAnswer::Yes)
      return false;
    const std::shared_ptr<FolderItem> chosen = GetOpenFolderItem(Deref(FilePict::myPictures()).DialogFilter());
    if (!chosen) return false;
    BackGroundImagePath = chosen->AbsolutePath();
    Annotate::BackGroudPictRelocalized = true;
  }
}
