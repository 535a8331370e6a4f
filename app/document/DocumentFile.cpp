#include "DocumentFile.h"

#include <exception>

#include "Annotate.h"
#include "BinaryStream.h"
#include "FolderItem.h"
#include "RuntimeException.h"
#include "StringFunctions.h"
#include "TAnnoted.h"

namespace DocumentFile {
namespace {
// Everything of the shared state that an open changes before it knows it will succeed.
struct OpenState {
  std::shared_ptr<TAnnoted> Annoted = Annotate::Annoted;
  int32_t MetaFileVersion = Annotate::MetaFileVersion;
  std::shared_ptr<PicList> ListDimage = Annotate::ListDimage;
  std::shared_ptr<Picture> ppLoaded = Annotate::ppLoaded;
  double ZoomValue = Annotate::ZoomValue;
  std::string BackGroundPictureName = Annotate::BackGroundPictureName;
  bool BackGroudPictRelocalized = Annotate::BackGroudPictRelocalized;
  std::vector<std::shared_ptr<TIndicatorsOverLay>> IndicatorsOverLay = Annotate::IndicatorsOverLay;
  int32_t NbrIndicatorsOverLay = Annotate::NbrIndicatorsOverLay;

  void Restore() const {
    Annotate::Annoted = Annoted;
    Annotate::MetaFileVersion = MetaFileVersion;
    Annotate::ListDimage = ListDimage;
    Annotate::ppLoaded = ppLoaded;
    Annotate::ZoomValue = ZoomValue;
    Annotate::BackGroundPictureName = BackGroundPictureName;
    Annotate::BackGroudPictRelocalized = BackGroudPictRelocalized;
    Annotate::IndicatorsOverLay = IndicatorsOverLay;
    Annotate::NbrIndicatorsOverLay = NbrIndicatorsOverLay;
  }
};

// Annotate::stream is the document file's only while a save or an open runs.
class StreamInUse {
public:
  explicit StreamInUse(std::shared_ptr<BinaryStream> s) { Annotate::stream = std::move(s); }
  ~StreamInUse() { Annotate::stream = nullptr; }
  StreamInUse(const StreamInUse&) = delete;
  StreamInUse& operator=(const StreamInUse&) = delete;
};

Result Failure(const std::string& reason, int32_t errorCode = 0) { return {Outcome::Failed, reason, errorCode}; }

// The display name cut before the document extension, when it comes after the first character.
std::string DocumentName(const FolderItem& file) {
  const std::string name = file.DisplayName();
  const int32_t at = InStr(name, Annotate::PlumaroExtension);
  return at > 1 ? Left(name, at - 1) : name;
}

void BecomeTheDocumentsFile(const std::shared_ptr<FolderItem>& file) {
  Annotate::CurrentMetaFileName = DocumentName(*file);
  Annotate::CurrentMetaFileFolderItem = file;
}

Result Save(const std::shared_ptr<FolderItem>& file) {
  FolderItem& item = Deref(file);
  TAnnoted& document = Deref(Annotate::Annoted);
  const std::shared_ptr<BinaryStream> s = item.CreateBinaryFile();
  if (!s) return Failure("", item.LastErrorCode());
  StreamInUse inUse(s);
  s->LittleEndian = true;
  s->WriteLong(CurrentVersion);
  bool ok = false;
  document.Write(ok);
  // Dropped without Close, the unfinished file never replaces the old one.
  if (!ok) return Failure(Annotate::StrFailedBin);
  s->Close();
  BecomeTheDocumentsFile(file);
  document.Saved = true;
  return {};
}

Result Read(const std::shared_ptr<BinaryStream>& s, const std::string& displayName) {
  BinaryStream& stream = Deref(s);
  stream.LittleEndian = true;
  const int32_t version = stream.ReadLong();
  if (version < -1) return {Outcome::TooOld, "File: " + displayName + StrTooOldVersion};
  if (version > CurrentVersion) return {Outcome::TooNew, "File: " + displayName + StrTooNewVersion};

  StreamInUse inUse(s);
  Annotate::MetaFileVersion = version;
  auto document = std::make_shared<TAnnoted>();
  Annotate::Annoted = document;
  Annotate::IndicatorsOverLay.clear();
  Annotate::NbrIndicatorsOverLay = 0;
  if (!document->Read()) return {Outcome::Abandoned, {}};
  document->Saved = !Annotate::BackGroudPictRelocalized;
  return {};
}

Result Open(const std::shared_ptr<FolderItem>& file) {
  FolderItem& item = Deref(file);
  const std::shared_ptr<BinaryStream> s = item.OpenAsBinaryFile();
  if (!s) return Failure("", item.LastErrorCode());
  // Parsed from the file itself: its picture block is decoded where it lies, and reading the
  // file whole first would fill a buffer of its size, costlier than the reading itself.
  const Result read = Read(s, item.DisplayName());
  s->Close();
  if (!read.Succeeded()) return read;
  BecomeTheDocumentsFile(file);
  Annotate::QorvPath = Annotate::ExtractFileFolder(item.AbsolutePath());
  Annotate::CurrentLayer = 0;
  return read;
}

// Runs f, turning what it raises into a failed result.
template <class Function>
Result Caught(Function f) {
  try {
    return f();
  } catch (const RuntimeException& e) {
    return Failure(e.Message(), e.ErrorNumber);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
}

// Runs an open, putting the shared state back as it was unless the open succeeds.
template <class Function>
Result AllOrNothing(Function open) {
  const OpenState before;
  const Result result = Caught(open);
  if (!result.Succeeded()) before.Restore();
  return result;
}
}  // namespace

Result SaveMetafile(const std::shared_ptr<FolderItem>& file) {
  return Caught([&] { return Save(file); });
}

Result OpenMetaFile(const std::shared_ptr<FolderItem>& file) {
  return AllOrNothing([&] { return Open(file); });
}

Result ReadMetaFile(const std::shared_ptr<BinaryStream>& s, const std::string& displayName) {
  return AllOrNothing([&] { return Read(s, displayName); });
}
}  // namespace DocumentFile
