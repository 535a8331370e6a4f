/*
 * Looks up one path on disk and opens, creates, removes or launches what is there. The constructor
 * cleans the path once, and the code that cuts it at slashes relies on that form. Operations end
 * in Succeed or FailWith, which set the code LastErrorCode returns, while plain queries leave it
 * alone. Reading goes through OpenForReading, which takes its path from PathToRead; writing goes
 * through CreateForWriting, whose streams also get an ErrorReporter for failures that come later.
 */
#include "FolderItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "AtomicFile.h"
#include "BinaryStream.h"
#include "FileError.h"
#include "RuntimeException.h"
#include "SystemServices.h"
#include "TextInputStream.h"
#include "TextOutputStream.h"

namespace {
// A NUL is refused because system calls would end the path there and act on another file.
bool IsAbsolutePath(const std::string& path) {
  return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos;
}

bool IsValidFileName(const std::string& name) {
  // The explicit length 2 puts the NUL in the searched set; a plain literal would end at "/".
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

QString ToQString(const std::string& path) { return QString::fromStdString(path); }

// The folder of a clean absolute path other than the root.
std::string ParentPath(const std::string& path) {
  // "/a/b" gives "/a"; "/a" has its only slash at 0 and gives "/", not an empty path.
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}
}  // namespace

FolderItem::FolderItem(const std::string& absolutePath) {
  if (!IsAbsolutePath(absolutePath)) throw RuntimeException("Not an absolute path: " + absolutePath);
  path_ = QDir::cleanPath(ToQString(absolutePath)).toStdString();
  // QFileInfo follows links here, so a link whose target is gone counts as missing although Alias
  // is true for it.
  if (!Exists())
    lastErrorCode_ = QFileInfo(ToQString(ParentPath(path_))).isDir() ? FileError::NotFound : FileError::DestinationMissing;
}

std::string FolderItem::AbsolutePath() const {
  return Directory() && path_ != "/" ? path_ + "/" : path_;
}

bool FolderItem::Exists() const { return QFileInfo::exists(ToQString(path_)); }

std::string FolderItem::Name() const {
  return path_ == "/" ? path_ : path_.substr(path_.rfind('/') + 1);
}

std::string FolderItem::DisplayName() const { return Name(); }

bool FolderItem::Directory() const { return QFileInfo(ToQString(path_)).isDir(); }

bool FolderItem::Alias() const { return QFileInfo(ToQString(path_)).isSymLink(); }

std::string FolderItem::MacType() const { return {}; }

std::shared_ptr<FolderItem> FolderItem::Parent() const {
  return path_ == "/" ? nullptr : std::make_shared<FolderItem>(ParentPath(path_));
}

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) {
  if (!IsValidFileName(name)) {
    FailWith(FileError::InvalidName);
    return nullptr;
  }
  // The code is this item's: it becomes 0 even when the child does not exist, which the child's
  // own code tells.
  Succeed();
  return std::make_shared<FolderItem>(path_ == "/" ? path_ + name : path_ + "/" + name);
}

bool FolderItem::Succeed() {
  lastErrorCode_ = FileError::None;
  return true;
}

bool FolderItem::FailWith(int32_t code) {
  lastErrorCode_ = code;
  return false;
}

std::function<void(int32_t)> FolderItem::ErrorReporter() {
  // The weak pointer does not keep the item alive; once the item is gone, a late code is dropped.
  return [item = weak_from_this()](int32_t code) {
    if (auto self = item.lock()) self->lastErrorCode_ = code;
  };
}

bool FolderItem::CreateAsFolder() {
  if (Exists()) return FailWith(FileError::InvalidName);
  std::error_code error;
  std::filesystem::create_directory(std::filesystem::path(path_), error);
  // A missing parent gives ENOENT, which creating = true turns into DestinationMissing.
  return error ? FailWith(FileError::FromSystemError(error.value(), true)) : Succeed();
}

bool FolderItem::Delete() {
  std::error_code error;
  const bool removed = std::filesystem::remove(std::filesystem::path(path_), error);
  if (error) return FailWith(FileError::FromSystemError(error.value(), false));
  // remove returns false without an error when nothing was there. A link is removed itself, not
  // its target.
  return removed ? Succeed() : FailWith(FileError::NotFound);
}

bool FolderItem::Launch() {
  if (!Exists()) return FailWith(FileError::NotFound);
  return SystemServices::Current().OpenWithDefaultApplication(path_) ? Succeed() : FailWith(FileError::Unknown);
}

// Once read, the item stays streamed: its readers read what was read.
bool FolderItem::Streamed() const { return streamed_ || StreamedFile::IsStreamed(path_); }

const StreamedFile::Contents& FolderItem::StreamedContents() const {
  // Reading a pipe uses up its bytes, so the result is stored even when it failed. It is not
  // replaced afterwards, so the returned reference holds while the item lives.
  if (!streamed_) streamed_ = StreamedFile::ReadOnce(path_);
  return *streamed_;
}

std::shared_ptr<const StreamedFile::Copy> FolderItem::StreamedCopy() const {
  return Streamed() ? StreamedContents().copy : nullptr;
}

std::string FolderItem::PathToRead() const {
  if (!Streamed()) return path_;
  const std::shared_ptr<const StreamedFile::Copy>& copy = StreamedContents().copy;
  return copy ? copy->Path() : std::string();
}

std::unique_ptr<QIODevice> FolderItem::OpenForReading() {
  if (Directory()) {
    FailWith(FileError::InvalidName);
    return nullptr;
  }
  // Empty for a file that is not a regular file and whose bytes could not be read.
  const std::string path = PathToRead();
  if (path.empty()) {
    // path_ is never empty, so an empty path means the streamed contents were tried and their
    // error says why.
    FailWith(streamed_ ? streamed_->error : FileError::NotFound);
    return nullptr;
  }
  auto file = std::make_unique<QFile>(ToQString(path));
  // Cleared so that an earlier call's errno is not taken for this failure; if open sets none, 0
  // becomes Unknown.
  errno = 0;
  if (!file->open(QIODevice::ReadOnly)) {
    FailWith(FileError::FromSystemError(errno, false));
    return nullptr;
  }
  Succeed();
  return file;
}

// A folder, a pipe, a device or a socket in the file's place is refused there, with the code
// of a name already taken.
std::unique_ptr<AtomicFile> FolderItem::CreateForWriting() {
  auto file = std::make_unique<AtomicFile>(path_);
  if (!file->Open()) {
    FailWith(file->ErrorCode());
    return nullptr;
  }
  Succeed();
  return file;
}

std::shared_ptr<BinaryStream> FolderItem::OpenAsBinaryFile() {
  auto file = OpenForReading();
  return file ? BinaryStream::ForReading(std::move(file)) : nullptr;
}

std::shared_ptr<BinaryStream> FolderItem::CreateBinaryFile() {
  auto file = CreateForWriting();
  // A commit can still fail in Close, after this method has reported success; the reporter brings
  // that code back.
  return file ? BinaryStream::ForWriting(std::move(file), ErrorReporter()) : nullptr;
}

std::shared_ptr<TextInputStream> FolderItem::OpenAsTextFile() {
  auto file = OpenForReading();
  return file ? std::make_shared<TextInputStream>(std::move(file)) : nullptr;
}

std::shared_ptr<TextOutputStream> FolderItem::CreateTextFile() {
  auto file = CreateForWriting();
  return file ? std::make_shared<TextOutputStream>(std::move(file), ErrorReporter()) : nullptr;
}

std::shared_ptr<FolderItem> GetFolderItem(const std::string& absolutePath) {
  // Checked first because the constructor throws on such a path.
  if (!IsAbsolutePath(absolutePath)) return nullptr;
  return std::make_shared<FolderItem>(absolutePath);
}
