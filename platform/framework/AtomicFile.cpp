#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "FileError.h"
#include "RuntimeException.h"
#include "StringFunctions.h"

namespace {
// Temporary files are named "." + the target's name + "." + the writer's process id + "." +
// random letters + this suffix.
const QString kSuffix = QStringLiteral(".plumaro-part");
constexpr int kNameAttempts = 16;
constexpr int kRandomLetters = 6;
// The temporary name must stay within the system's 255 bytes: longer target names are cut.
constexpr int kNameBytes = 200;
// A document is written field by field: a system call for each was most of a save's time.
constexpr size_t kGatheredBytes = 256 * 1024;

QString Prefix(const QString& targetName) {
  std::string name = targetName.toStdString();
  name.resize(WholeCharacterBytes(name, kNameBytes));
  return "." + QString::fromStdString(name) + ".";
}

QString RandomLetters() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString letters;
  for (int i = 0; i < kRandomLetters; ++i)
    letters += QChar(kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))]);
  return letters;
}

// A process that no longer runs; a process of another user still counts as running.
bool Ended(qint64 pid) { return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// The system's own limit on the links one path may go through.
constexpr int kMostLinks = 40;

// The folder of an absolute path, and the name in it.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The file a path names at the end of its links, or the system's error number (ELOOP for a
// chain too long or a loop). A link whose file is missing names the file it would create.
int FollowLinks(std::string& path) {
  for (int followed = 0; followed <= kMostLinks; ++followed) {
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(found.st_mode)) return 0;
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(path, error).string();
    if (error) return error.value();
    path = !target.empty() && target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return ELOOP;
}

// 0 when nothing stands at path, or a regular file that may be replaced (its permissions are
// then in mode); EEXIST for anything else; the system's error number when it cannot be told.
int Examine(const std::string& path, AtomicFile::Replacing replacing, mode_t& mode) {
  struct stat found {};
  if (::lstat(path.c_str(), &found) != 0) return errno == ENOENT ? 0 : errno;
  if (replacing == AtomicFile::Replacing::Nothing || !S_ISREG(found.st_mode)) return EEXIST;
  mode = found.st_mode;
  return 0;
}
}  // namespace

// Writes through the owner's Write, so that image writers' writes are checked like any other.
class AtomicFile::WritingDevice : public QIODevice {
public:
  explicit WritingDevice(AtomicFile& owner) : owner_(owner) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    return owner_.Write(std::string_view(data, static_cast<size_t>(length))) ? length : -1;
  }

private:
  AtomicFile& owner_;
};

AtomicFile::AtomicFile(const std::string& targetPath, Replacing replacing)
    : replacing_(replacing), targetPath_(QFileInfo(QString::fromStdString(targetPath)).absoluteFilePath().toStdString()) {
  if (replacing_ == Replacing::RegularFile) resolveError_ = FollowLinks(targetPath_);
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open() {
  if (resolveError_ != 0) return Fail(true, resolveError_);
  mode_t mode = 0;
  if (const int refused = Examine(targetPath_, replacing_, mode); refused != 0) return Fail(true, refused);
  RemoveStaleTemporaries();
  const QString stem = QString::fromStdString(FolderOf(targetPath_) + "/") + Prefix(QString::fromStdString(NameOf(targetPath_))) +
                       QString::number(::getpid()) + ".";
  int error = 0;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temporaryPath_ = (stem + RandomLetters() + kSuffix).toStdString();
    file_ = std::make_unique<QFile>(QString::fromStdString(temporaryPath_));
    errno = 0;
    // Unbuffered: every block reaches the system at once, and its failure is seen at once.
    if (file_->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
      if (mode != 0) ::fchmod(file_->handle(), mode & 0777);
      device_ = std::make_unique<WritingDevice>(*this);
      return true;
    }
    error = errno;
    if (error != EEXIST) break;
  }
  file_.reset();
  temporaryPath_.clear();
  return Fail(true, error);
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!file_) return Fail(false, EBADF);
  if (gathered_.size() + bytes.size() > kGatheredBytes && !Flush()) return false;
  if (bytes.size() >= kGatheredBytes) return WriteOut(bytes);
  gathered_.append(bytes);
  return true;
}

bool AtomicFile::Flush() {
  const bool written = WriteOut(gathered_);
  gathered_.clear();
  return written;
}

bool AtomicFile::WriteOut(std::string_view bytes) {
  if (!file_) return Fail(false, EBADF);
  const char* data = bytes.data();
  qint64 remaining = static_cast<qint64>(bytes.size());
  while (remaining > 0) {
    errno = 0;
    const qint64 written = file_->write(data, remaining);
    if (written <= 0) {
      const int error = errno;
      // Gives the space back at once: on a full disk the next file needs it.
      Discard();
      return Fail(false, error);
    }
    data += written;
    remaining -= written;
  }
  return true;
}

bool AtomicFile::Commit() {
  if (!file_) return Fail(true, EBADF);
  if (!Flush()) return false;
  // The bytes are on the disk before they take the target's name: a crash or a delayed write
  // error cannot leave a target that is shorter than what was written.
  errno = 0;
  if (::fsync(file_->handle()) != 0) {
    const int error = errno;
    Discard();
    return Fail(false, error);
  }
  file_->close();
  // Looked at again as late as can be: a pipe or a device put in the target's place since Open
  // stays where it is.
  mode_t mode = 0;
  int error = Examine(targetPath_, replacing_, mode);
  if (error == 0) error = MoveInPlace();
  if (error != 0) {
    Discard();
    return Fail(true, error);
  }
  temporaryPath_.clear();
  Discard();
  return true;
}

int AtomicFile::MoveInPlace() const {
  if (replacing_ == Replacing::RegularFile) return ::rename(temporaryPath_.c_str(), targetPath_.c_str()) == 0 ? 0 : errno;
  if (::renameat2(AT_FDCWD, temporaryPath_.c_str(), AT_FDCWD, targetPath_.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a new link fails as well where the
  // name is taken.
  if (::link(temporaryPath_.c_str(), targetPath_.c_str()) != 0) return errno;
  ::unlink(temporaryPath_.c_str());
  return 0;
}

QIODevice& AtomicFile::Device() { return Deref(device_.get()); }

// The first failure is the one kept: a refused Commit after a failed write adds nothing.
bool AtomicFile::Fail(bool creating, int systemError) {
  if (errorCode_ == FileError::None) {
    errorCode_ = FileError::FromSystemError(systemError, creating);
    systemError_ = systemError;
  }
  return false;
}

void AtomicFile::Discard() {
  gathered_.clear();
  if (file_) file_->close();
  if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
  temporaryPath_.clear();
  file_.reset();
}

// Regular files only: a temporary file is never anything else, and a pipe or a device of the
// same name is not one of ours.
void AtomicFile::RemoveStaleTemporaries() const {
  const QDir folder(QString::fromStdString(FolderOf(targetPath_)));
  const QString prefix = Prefix(QString::fromStdString(NameOf(targetPath_)));
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::NoSort)) {
    if (!name.startsWith(prefix) || !name.endsWith(kSuffix)) continue;
    const QStringList fields = name.mid(prefix.size(), name.size() - prefix.size() - kSuffix.size()).split('.');
    bool isNumber = false;
    const qint64 pid = fields.front().toLongLong(&isNumber);
    if (fields.size() == 2 && isNumber && fields.back().size() == kRandomLetters && Ended(pid))
      QFile::remove(folder.filePath(name));
  }
}
