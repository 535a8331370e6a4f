#pragma once
// A file written beside its target under a temporary name and put in the target's place only
// by a successful Commit. Dropping it uncommitted, or any failed write, leaves the target as
// it was, byte for byte. Streams created for writing, the JPEG export, printing into a file
// and the updater's downloads write through it.
//
// Small writes are gathered into blocks; every block goes to the system and is checked, the
// last one at Commit, and Commit makes sure the bytes are on the disk before the rename: a
// full disk, a quota or an I/O error is a failed save (seen at the write that sends its block,
// or at Commit), never a target replaced by a short file. A process killed while writing leaves its
// temporary file behind; the next file written to the same target removes such files of
// ended processes (and nothing else).
//
// Only a regular file is ever replaced. A link is written through, as editors do: the file it
// names (at the end of a chain of links) is replaced and the links stay. A named pipe, a device,
// a socket or a folder in the target's place is left as it is, never opened: Open refuses it, and
// Commit looks again right before the rename, so that one put there meanwhile is refused too.
// Such a refusal is the system's EEXIST, the framework's "invalid name or file already exists".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QFile;
class QIODevice;

class AtomicFile {
public:
  // What may stand in the target's place: a regular file (or a link to one), replaced; or
  // nothing at all, for a file that must be new, where a link is not followed either.
  enum class Replacing { RegularFile, Nothing };

  explicit AtomicFile(const std::string& targetPath, Replacing replacing = Replacing::RegularFile);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false with ErrorCode set when that fails.
  bool Open();
  // False with ErrorCode set when not all bytes could be written; the file is then spoilt and
  // Commit refuses to replace the target.
  bool Write(std::string_view bytes);
  // Replaces the target with what was written; false with ErrorCode set when it could not.
  bool Commit();
  // The framework's code of the last failure (FileError.h), 0 when none.
  int32_t ErrorCode() const { return errorCode_; }
  // The system's error number (errno) behind that failure, 0 when none or when there was none.
  int SystemError() const { return systemError_; }
  // The open temporary file, for writers that need a device (image writers). A write through
  // it that fails spoils the file as Write does.
  QIODevice& Device();

private:
  class WritingDevice;

  bool Fail(bool creating, int systemError);
  // Sends the bytes, or the gathered ones, to the system, checked.
  bool WriteOut(std::string_view bytes);
  bool Flush();
  void Discard();
  void RemoveStaleTemporaries() const;
  // Puts the temporary file in the target's place; the system's error number, or 0.
  int MoveInPlace() const;

  Replacing replacing_;
  // The target, its links followed (for a regular file), or the system's error number of
  // following them.
  std::string targetPath_;
  int resolveError_ = 0;
  std::string temporaryPath_;
  std::unique_ptr<QFile> file_;
  std::unique_ptr<WritingDevice> device_;
  std::string gathered_;
  int32_t errorCode_ = 0;
  int systemError_ = 0;
};
