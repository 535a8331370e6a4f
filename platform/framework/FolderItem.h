#pragma once
// A file or folder named by its absolute path ("/"-separated). The item need not exist.
// Every operation leaves its result in LastErrorCode (FileError.h): 0 on success, else the
// framework's code. An item just made reports 0 when its file exists, 101 when only the file
// is missing and 100 when its folder is missing too.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "StreamedFile.h"

class AtomicFile;
class BinaryStream;
class QIODevice;
class TextInputStream;
class TextOutputStream;

class FolderItem : public std::enable_shared_from_this<FolderItem> {
public:
  // path must be absolute; it is kept in its clean form (no ".", "..", or doubled "/").
  explicit FolderItem(const std::string& absolutePath);
  // Held through shared pointers: a stream reports its failures to the item it came from.
  FolderItem(const FolderItem&) = delete;
  FolderItem& operator=(const FolderItem&) = delete;

  // The path; a folder's ends with "/", so that a file name may be appended to it.
  std::string AbsolutePath() const;
  bool Exists() const;
  std::string Name() const;
  // The name shown to the user: the file name, extension included.
  std::string DisplayName() const;
  bool Directory() const;
  // True for a symbolic link.
  bool Alias() const;
  // Files here carry no Mac file type: always empty.
  std::string MacType() const;
  // The enclosing folder; nil for the root.
  std::shared_ptr<FolderItem> Parent() const;
  // The item called name inside this folder; nil (and LastErrorCode 105) when name is not a
  // single valid file name.
  std::shared_ptr<FolderItem> Child(const std::string& name);

  int32_t LastErrorCode() const { return lastErrorCode_; }

  bool CreateAsFolder();
  // Removes a file or an empty folder.
  bool Delete();
  // Opens the file with its default application.
  bool Launch();

  // Streams: nil when the file cannot be opened or created, with LastErrorCode telling why.
  // Opening is for reading only; a created file replaces any old one when its stream is
  // closed (AtomicFile.h).
  std::shared_ptr<BinaryStream> OpenAsBinaryFile();
  std::shared_ptr<BinaryStream> CreateBinaryFile();
  std::shared_ptr<TextInputStream> OpenAsTextFile();
  std::shared_ptr<TextOutputStream> CreateTextFile();

  // Whether the item is a file that is not a regular file (a pipe, a device, a socket: see
  // StreamedFile.h). Such a file is read once, by the first of its readers, into a copy; every
  // stream opened on the item, and every reader of PathToRead, reads the copy.
  bool Streamed() const;
  // The path at which a reader opens the item's bytes while the item lives: its own, or that of
  // the copy of a streamed file's bytes, which a reader given the item by a caller that may have
  // read it reads instead of the file; empty when those bytes could not be read.
  std::string PathToRead() const;
  // The copy of a streamed file's bytes; nil when they could not be read, or when the file is not
  // streamed. Its holder may open it at its path after the item is gone.
  std::shared_ptr<const StreamedFile::Copy> StreamedCopy() const;

private:
  std::unique_ptr<QIODevice> OpenForReading();
  const StreamedFile::Contents& StreamedContents() const;
  std::unique_ptr<AtomicFile> CreateForWriting();
  bool Succeed();
  bool FailWith(int32_t code);
  // Lets a stream outliving this call report its failures here (if the item still lives).
  std::function<void(int32_t)> ErrorReporter();

  std::string path_;
  int32_t lastErrorCode_ = 0;
  // A streamed file's contents, once read: kept for its later readers, whatever they were.
  mutable std::optional<StreamedFile::Contents> streamed_;
};

// The item for an absolute path; nil when the path cannot be resolved (empty or relative).
std::shared_ptr<FolderItem> GetFolderItem(const std::string& absolutePath);
