// Export of the annotated picture as a JPEG file at the canvas's size, taken from the canvas's
// off-screen copy after a fresh redraw.

#include "MW.h"

#include <exception>

#include "Annotate.h"
#include "ChosenFileName.h"
#include "FolderItem.h"
#include "Graphics.h"
#include "Kestrix.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "SaveAsJPEGZRK.h"
#include "StringFunctions.h"
#include "SystemFunctions.h"
#include "ZizurBasic.h"

namespace {
constexpr int32_t kJpegQuality = 100;

// "Pict" and the document's name without its extension; "Pict" and the untitled name for a
// document that has no file yet.
std::string PictureBaseName() {
  if (!Annotate::CurrentMetaFileFolderItem) return "Pict" + Annotate::StrCurrentFileName;
  const std::string name = "Pict" + Annotate::CurrentMetaFileName;
  const int32_t at = InStr(name, Annotate::PlumaroExtension);
  return at > 0 ? Left(name, at - 1) : name;
}
}  // namespace

void MW::DoSavePictureAs() { SavePictures(); }

void MW::SavePictures() {
  Annotate::CurrentPictureName = PictureBaseName();
  const std::shared_ptr<FolderItem> chosen =
      GetSaveFolderItem(Deref(Kestrix::Jpeg()).DialogFilter(), Annotate::CurrentPictureName + ".jpg");
  if (!chosen) return;
  const std::shared_ptr<FolderItem> f = WithExtension(chosen, {".jpg", ".jpeg"});
  if (!f) return;
  bool written = false;
  try {
    written = SaveJPG(f);
  } catch (const std::exception&) {
    // Reported below like any other failed write.
  }
  if (!written) {
    ShowFileError(ZizurBasic::WriteFileError, f);
    return;
  }
  UpdateMenus();
}

bool MW::SaveJPG(const std::shared_ptr<FolderItem>& f) {
  const std::shared_ptr<Picture> copy = CopyInProgramPixels();
  auto exported = std::make_shared<Picture>(Cnvs.Width(), Cnvs.Height());
  exported->Graphics()->DrawPicture(copy, 0, 0, Cnvs.Width(), Cnvs.Height(), 0, 0, Cnvs.Width(), Cnvs.Height());
  return SaveAsJPEGZRK(f, exported, kJpegQuality);
}
