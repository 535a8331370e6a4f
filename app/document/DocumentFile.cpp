#include "DocumentFile.h"

#include <exception>
#include <new>
#include <system_error>

#include "Annotate.h"
#include "BackgroundPicture.h"
#include "BinaryStream.h"
#include "FolderItem.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "StringFunctions.h"
#include "TAnnoted.h"

namespace DocumentFile {
namespace {
// Annotate::stream is the document file's only while a save or an open runs.
class StreamInUse {
public:
  explicit StreamInUse(std::shared_ptr<BinaryStream> s) { Annotate::stream = std::move(s); }
  ~StreamInUse() { Annotate::stream = nullptr; }
  StreamInUse(const StreamInUse&) = delete;
  StreamInUse& operator=(const StreamInUse&) = delete;
};

// A document read whole, with what the shared editing state takes from it.
struct ReadDocument {
  std::shared_ptr<TAnnoted> Annoted;
  int32_t Version = 0;
  BackgroundPicture Picture;
};

// Documents are numbered from 1 and this program writes 10: a first word far beyond is the
// beginning of another kind of file (a picture's signature, text), not a version. Every
// picture format the program reads begins with bytes far beyond.
constexpr int32_t LeastPlausibleVersion = -1000;
constexpr int32_t MostPlausibleVersion = 1000;

Result Failure(const std::string& reason, int32_t errorCode = 0) { return {Outcome::Failed, reason, errorCode}; }

// The display name cut before the document extension, when it comes after the first character.
std::string DocumentName(const FolderItem& file) {
  const std::string name = file.DisplayName();
  const int32_t at = InStr(name, Annotate::PlumaroExtension);
  return at > 1 ? Left(name, at - 1) : name;
}

void BecomeTheDocumentsFile(const std::shared_ptr<FolderItem>& file, const std::string& name) {
  Annotate::CurrentMetaFileName = name;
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
  document.Write(*s, ok);
  // Dropped without Close, the unfinished file never replaces the old one.
  if (!ok) return Failure(Annotate::StrFailedBin);
  s->Close();
  BecomeTheDocumentsFile(file, DocumentName(item));
  document.Saved = true;
  return {};
}

// Reads a whole document into `read` and has it accepted; the shared state is left alone.
Result Read(const std::shared_ptr<BinaryStream>& s, const std::string& displayName, const Acceptance& accept,
            ReadDocument& read) {
  BinaryStream& stream = Deref(s);
  stream.LittleEndian = true;
  const int32_t version = stream.ReadLong();
  if (version < LeastPlausibleVersion || version > MostPlausibleVersion)
    return {Outcome::NotADocument, Annotate::Naming(Annotate::StrNotADocument, displayName)};
  if (version < -1) return {Outcome::TooOld, "File: " + displayName + StrTooOldVersion};
  if (version > CurrentVersion) return {Outcome::TooNew, "File: " + displayName + StrTooNewVersion};

  StreamInUse inUse(s);
  auto document = std::make_shared<TAnnoted>();
  if (!document->Read(stream, version, read.Picture)) return {Outcome::Abandoned, {}};
  // A picture block whose PNG is still decoding on a worker thread while the document is
  // accepted: one that does not decode refuses the document, before whatever else refused it.
  const auto refuseUndecodedPicture = [&read] {
    if (read.Picture.Full && !read.Picture.Full->Settled()) throw IOException(Annotate::StrErrorReadingBin);
  };
  if (accept) {
    try {
      accept(*document, read.Picture.Full);
    } catch (...) {
      refuseUndecodedPicture();
      throw;
    }
  }
  refuseUndecodedPicture();
  read.Annoted = document;
  read.Version = version;
  return {};
}

// The one moment a read changes the shared state: the document becomes the open one, with its
// picture and no overlays yet, on its first layer.
void Commit(const ReadDocument& read) {
  read.Annoted->Saved = !read.Picture.Relocalized;
  Annotate::Annoted = read.Annoted;
  Annotate::MetaFileVersion = read.Version;
  read.Picture.Commit();
  Annotate::BackGroudPictRelocalized = read.Picture.Relocalized;
  Annotate::IndicatorsOverLay.clear();
  Annotate::NbrIndicatorsOverLay = 0;
  Annotate::CurrentLayer = 0;
}

Result Open(const std::shared_ptr<FolderItem>& file, const Acceptance& accept) {
  FolderItem& item = Deref(file);
  const std::shared_ptr<BinaryStream> s = item.OpenAsBinaryFile();
  if (!s) return Failure("", item.LastErrorCode());
  // Parsed from the file itself: its picture block is decoded where it lies, and reading the
  // file whole first would fill a buffer of its size, costlier than the reading itself.
  ReadDocument read;
  const Result result = Read(s, item.DisplayName(), accept, read);
  s->Close();
  if (!result.Succeeded()) return result;
  const std::string name = DocumentName(item);
  const std::string folder = Annotate::ExtractFileFolder(item.AbsolutePath());
  Commit(read);
  BecomeTheDocumentsFile(file, name);
  Annotate::QorvPath = folder;
  return result;
}

Result OutOfMemory() { return Failure(OutOfMemoryException().Message(), FileError::OutOfMemory); }

// Runs f, a read or a save, turning what it raises into a failed result. Memory that ran short
// (IsWantOfMemory), whatever allocated it, is the not-enough-memory error. A read or a save that a
// request to quit broke off ends as Abandoned, not as an error of the file. A background picture
// whose file changed is named, not taken for the document file.
template <class Function>
Result Caught(Function f) {
  try {
    return f();
  } catch (const QuitInterruptionException&) {
    return {Outcome::Abandoned, {}};
  } catch (const FileChangedException& e) {
    return {Outcome::PictureChanged, Annotate::Naming(Annotate::StrPictureChanged, Annotate::PictureDisplayName(e.Path))};
  } catch (const RuntimeException& e) {
    return Failure(e.Message(), e.ErrorNumber);
  } catch (const std::exception& e) {
    if (IsWantOfMemory(std::current_exception())) return OutOfMemory();
    return Failure(e.what());
  }
}
}  // namespace

Result SaveMetafile(const std::shared_ptr<FolderItem>& file) {
  return Caught([&] { return Save(file); });
}

Result OpenMetaFile(const std::shared_ptr<FolderItem>& file, const Acceptance& accept) {
  return Caught([&] { return Open(file, accept); });
}

Result ReadMetaFile(const std::shared_ptr<BinaryStream>& s, const std::string& displayName, const Acceptance& accept) {
  return Caught([&] {
    ReadDocument read;
    const Result result = Read(s, displayName, accept, read);
    if (result.Succeeded()) Commit(read);
    return result;
  });
}
}  // namespace DocumentFile
