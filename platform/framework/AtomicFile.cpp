#include "AtomicFile.h"

#include <QSaveFile>
#include <cerrno>

#include "FileError.h"
#include "RuntimeException.h"

AtomicFile::AtomicFile(const std::string& targetPath) : targetPath_(targetPath) {}

// An uncommitted QSaveFile removes its temporary file and leaves the target alone.
AtomicFile::~AtomicFile() = default;

bool AtomicFile::Open() {
  file_ = std::make_unique<QSaveFile>(QString::fromStdString(targetPath_));
  errno = 0;
  if (file_->open(QIODevice::WriteOnly)) return true;
  return Fail(true);
}

bool AtomicFile::Write(std::string_view bytes) {
  errno = 0;
  if (file_ && file_->write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()))
    return true;
  if (file_) file_->cancelWriting();
  return Fail(false);
}

bool AtomicFile::Commit() {
  errno = 0;
  if (file_ && file_->commit()) return true;
  return Fail(true);
}

QIODevice& AtomicFile::Device() { return Deref(file_.get()); }

// errno is read at once: Qt leaves the system's reason in it and nothing else tells it.
// The first failure is the one kept: a refused Commit after a failed write adds nothing.
bool AtomicFile::Fail(bool creating) {
  if (errorCode_ == FileError::None) errorCode_ = FileError::FromSystemError(errno, creating);
  return false;
}
