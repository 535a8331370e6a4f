#pragma once
// Saving and opening a document file, without a window: the version word, the body through
// TAnnoted.Write and TAnnoted.Read, and the shared state around them. A save replaces the
// file only when it is complete; an open changes nothing unless it completes. The main window
// calls these, shows the message of a failure and refreshes itself.

#include <cstdint>
#include <memory>
#include <string>

class BinaryStream;
class FolderItem;

namespace DocumentFile {
// The version this program writes, and the newest it reads.
constexpr int32_t CurrentVersion = 10;

enum class Outcome {
  Done,
  Failed,     // Reason tells why; ErrorCode is the file error code, when there is one
  TooOld,     // Reason is the message to show
  TooNew,     // Reason is the message to show
  Abandoned,  // the user gave up locating the background picture: nothing to report
};

struct Result {
  Outcome outcome = Outcome::Done;
  std::string Reason;
  int32_t ErrorCode = 0;
  bool Succeeded() const { return outcome == Outcome::Done; }
};

// Texts of the refusals, in English until the localisation sets them; each follows
// "File: " and the file's display name.
inline std::string StrTooOldVersion = " is a too old version...";
inline std::string StrTooNewVersion = " was made by a newer version of the program and cannot be opened.";

// Writes Annotate::Annoted to the file. On success the document is saved and becomes the
// file's (Annotate::CurrentMetaFileFolderItem, Annotate::CurrentMetaFileName).
Result SaveMetafile(const std::shared_ptr<FolderItem>& file);

// Reads the file into a new document. On success it is Annotate::Annoted with its picture,
// overlays and file; on any other outcome the shared state is as it was before. A read that
// got as far as showing its picture (the ReadingHooks) has changed the canvas: the main
// window then shows Annotate::ppLoaded again.
Result OpenMetaFile(const std::shared_ptr<FolderItem>& file);

// The reading part of OpenMetaFile, from any stream: the document read becomes
// Annotate::Annoted, but the current file is left as it is.
Result ReadMetaFile(const std::shared_ptr<BinaryStream>& s, const std::string& displayName);
}  // namespace DocumentFile
