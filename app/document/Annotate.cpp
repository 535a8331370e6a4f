/*
 * Fills file names into message texts, empties the shared editing state when the program ends,
 * cuts paths into the parts shown or stored, and writes and reads the document's picture block.
 * The two path functions count fields from 1 with the same separator. The two picture functions
 * mirror each other: a signed 32-bit byte count, then that many bytes, so a change to one needs
 * the same change in the other.
 */
#include "Annotate.h"

#include <limits>

#include "BinaryStream.h"
#include "PictureBytes.h"
#include "RecordFields.h"
#include "StringFunctions.h"

namespace Annotate {
namespace {
// The separator of the platform's absolute paths.
const std::string PathSeparator = "/";
}  // namespace

// A text without the placeholder comes back unchanged.
std::string Naming(const std::string& text, const std::string& name) {
  std::string named = text;
  const size_t at = named.find("IIII");
  if (at != std::string::npos) named.replace(at, 4, name);
  return named;
}

void ReleaseDocument() {
  Annoted = nullptr;
  stream = nullptr;
  CurrentMetaFileFolderItem = nullptr;
  ListDimage = nullptr;
  ppLoaded = nullptr;
  IndicatorsOverLay.clear();
  NbrIndicatorsOverLay = 0;
}

// Moving empties the shared pointers, so their own destruction at exit finds nothing to destroy.
// The static is initialised once; a later call moves nothing.
void KeepDocumentAtExit() {
  struct Kept {
    std::shared_ptr<TAnnoted> annoted;
    std::shared_ptr<PicList> pictures;
    std::shared_ptr<Picture> picture;
    std::vector<std::shared_ptr<TIndicatorsOverLay>> overlays;
  };
  // Reachable to the end, so that no leak checker takes it for lost.
  static Kept* const kept = new Kept{std::move(Annoted), std::move(ListDimage), std::move(ppLoaded), std::move(IndicatorsOverLay)};
  (void)kept;
}

// "/a/b/c.qorv" has the fields "", "a", "b" and "c.qorv", which gives "/a/b/".
std::string ExtractFileFolder(const std::string& path) {
  const int32_t fields = CountFields(path, PathSeparator);
  std::string folder;
  for (int32_t i = 1; i < fields; ++i) folder += NthField(path, PathSeparator, i) + PathSeparator;
  return folder;
}

void WriteBinaryPicture(BinaryStream& s, const std::shared_ptr<Picture>& p, bool& ok) {
  const std::shared_ptr<const std::string> bytes = StoredPictureBytes(p);
  // The size must fit the signed count written before the bytes; on failure nothing has been
  // written yet.
  ok = bytes && bytes->size() <= static_cast<size_t>(std::numeric_limits<int32_t>::max());
  if (!ok) return;
  s.WriteLong(static_cast<int32_t>(bytes->size()));
  s.Write(*bytes);
}

std::shared_ptr<Picture> ReadBinaryPicture(BinaryStream& s, bool& ok) {
  const int32_t byteCount = RecordFields::ReadCount(s, 1);
  std::shared_ptr<Picture> picture = ReadPictureBytes(s, byteCount);
  ok = picture != nullptr;
  return picture;
}

std::string PictureDisplayName(const std::string& path) {
  const int32_t fields = CountFields(path, PathSeparator);
  std::string name;
  // For "/home/pics/old/a.png", five fields, i runs from 3 to 5 and gives "pics/old/a.png".
  for (int32_t i = fields - 2; i <= fields; ++i) {
    if (i > fields - 2) name += PathSeparator;
    name += NthField(path, PathSeparator, i);
  }
  return "\"" + name + "\"";
}
}  // namespace Annotate
