#pragma once
// Saving and opening a document file, without a window: the version word, the body through
// TAnnoted.Write and TAnnoted.Read, and the shared state around them. A save replaces the
// file only when it is complete. An open reads into a fresh document and commits it to the
// shared state in one step at the end, only when the whole read succeeded; nothing is drawn.
// The main window calls these, shows the message of a failure, and shows a document that
// was opened (MW.ShowDocument).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class BinaryStream;
class FolderItem;
class Picture;
class TAnnoted;

namespace DocumentFile {
// The version this program writes, and the newest it reads.
constexpr int32_t CurrentVersion = 10;

enum class Outcome {
  Done,
  Failed,     // Reason tells why; ErrorCode is the file error code, when there is one
  TooOld,     // Reason is the message to show
  TooNew,     // Reason is the message to show
  NotADocument,  // Reason is the message to show: the file begins as no document does
  PictureChanged,  // Reason is the message to show: the background picture's file, read when
                   // needed, has changed since it was opened and cannot be read
  Abandoned,  // the user gave up locating the background picture, or asked to quit while it was
              // read: nothing to report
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

// Runs on a document read whole, with its picture at full size (nil when it has none), before
// anything of it is committed: what it raises refuses the document, which then changes
// nothing (the main window makes the overlays there, within the budget of rendered forms,
// while the picture is decoded at the size it will be shown).
using Acceptance = std::function<void(TAnnoted&, const std::shared_ptr<Picture>&)>;

// Writes Annotate::Annoted to the file. On success the document is saved and becomes the
// file's (Annotate::CurrentMetaFileFolderItem, Annotate::CurrentMetaFileName).
Result SaveMetafile(const std::shared_ptr<FolderItem>& file);

// Reads the file into a new document. On success it is Annotate::Annoted, on its first layer,
// with its version, its background picture at full size (Annotate::ppLoaded and companions),
// an empty overlay array for the main window to rebuild, and its file and name. On any other
// outcome nothing of the shared state has changed.
Result OpenMetaFile(const std::shared_ptr<FolderItem>& file, const Acceptance& accept = {});

// The reading part of OpenMetaFile, from any stream: the same commit, but the current file
// and name are left as they are.
Result ReadMetaFile(const std::shared_ptr<BinaryStream>& s, const std::string& displayName, const Acceptance& accept = {});
}  // namespace DocumentFile
