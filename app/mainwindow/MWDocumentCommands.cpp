// The commands that replace, read and write the open document: New, Open, a dropped document,
// Save and Save As. The file work itself is DocumentFile's; here are the dialogs, the messages,
// and what the window shows afterwards (title, canvas, toolbar and menus).

#include "MW.h"

#include "Annotate.h"
#include "AnnotedType.h"
#include "App.h"
#include "DocumentFile.h"
#include "FolderItem.h"
#include "Graphics.h"
#include "ModMenuRecents.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "SaveAsDialog.h"
#include "StringFunctions.h"
#include "SystemFunctions.h"
#include "TAnnoted.h"
#include "TPt.h"
#include "ZizurBasic.h"

namespace {
std::shared_ptr<TAnnoted> NewDocument(Window* w) {
  auto doc = std::make_shared<TAnnoted>();
  auto font = std::make_shared<TFont>();
  font->Init();
  font->Name = "Helvetica";
  font->Size = 18;
  font->Bold = true;
  font->Italic = true;
  font->Colour = Color::FromHex(0x000000);
  doc->DefaultFont = font;
  doc->DefauftIndicatorParameters = std::make_shared<TIndicatorsParameters>();
  doc->DefauftIndicatorParameters->Init(w, font);
  doc->Layer = {TAnnoted::FirstLayer()};
  doc->NbrLayers = 1;
  return doc;
}

std::string DocumentFilter() { return Deref(AnnotedType::AnnotedType()).DialogFilter(); }

bool EndsWithExtension(const std::string& name) {
  const std::string& ext = Annotate::PlumaroExtension;
  return Len(name) >= Len(ext) && TextEquals(Right(name, Len(ext)), ext);
}

// The chosen file, with the document extension added when its name lacks it, so that the
// document can be opened and dropped again. Nil when that would replace another file and
// the user does not want it replaced.
std::shared_ptr<FolderItem> WithDocumentExtension(const std::shared_ptr<FolderItem>& chosen) {
  if (EndsWithExtension(chosen->DisplayName())) return chosen;
  std::shared_ptr<FolderItem> named = Deref(chosen->Parent()).Child(chosen->Name() + Annotate::PlumaroExtension);
  if (!named) return nullptr;
  if (named->Exists() &&
      MsgBox(Annotate::StrTheFile + named->DisplayName() + Annotate::StrAlreadyExist, MsgBoxKind::CautionYesNo) !=
          MsgBoxAnswer::Yes)
    return nullptr;
  return named;
}

// What the canvas shows, kept across an open so that a failed one can put it back.
struct CanvasState {
  bool PictureLoaded;
  bool Visible;
  int32_t Left, Top, Width, Height;
  std::shared_ptr<Picture> Backdrop;
};
}  // namespace

void MW::DoNew() {
  if (!App::Instance().CanWeGo()) return;
  Annotate::IndicatorsOverLay.clear();
  Annotate::NbrIndicatorsOverLay = 0;
  Annotate::Annoted = NewDocument(this);
  Annotate::CurrentLayer = 0;
  App::Instance().SomeThingHasChanged = false;
  Cnvs.SetVisible(false);
  BgkColor = Color::FromHex(0xFFFFFF);
  BgkTransparentOn = false;
  SetBGKColor();
  PictureLoaded = false;
  // Nothing of the previous document may reach the new one: a later Save asks where to save
  // and embeds no old picture.
  Annotate::ppLoaded = nullptr;
  Annotate::ListDimage = nullptr;
  Annotate::BackGroundPictureName.clear();
  Annotate::ZoomValue = 0;
  Annotate::CurrentMetaFileFolderItem = nullptr;
  Annotate::CurrentMetaFileName = Annotate::StrCurrentFileName;
  Annotate::QorvPath.clear();
  MouseDownPosInCnvs = std::make_shared<TPt>();
  SetTitle(App::Instance().AppFullName);
  UpdateMenus();
}

void MW::DoOpen() {
  Cnvs0.SetVisible(false);
  if (!App::Instance().CanWeGo()) return;
  if (const std::shared_ptr<FolderItem> f = GetOpenFolderItem(DocumentFilter())) OpenMetaFile(f);
}

void MW::DoSave() {
  if (Annotate::CurrentMetaFileFolderItem) {
    SaveMetafile(Annotate::CurrentMetaFileFolderItem);
    return;
  }
  const std::shared_ptr<FolderItem> f =
      GetSaveFolderItem(DocumentFilter(), Annotate::CurrentMetaFileName + Annotate::PlumaroExtension);
  if (f) SaveChosenFile(f);
}

void MW::DoSaveAs() {
  SaveAsDialog dialog;
  dialog.PromptText = Annotate::StrSaveLocation;
  dialog.Title = Annotate::StrSaveAction;
  const std::string& name = Annotate::CurrentMetaFileName;
  dialog.SuggestedFileName = InStr(name, Annotate::PlumaroExtension) > 0 ? name : name + Annotate::PlumaroExtension;
  dialog.Filter = DocumentFilter();
  if (const std::shared_ptr<FolderItem> f = dialog.ShowModal()) SaveChosenFile(f);
}

void MW::SaveChosenFile(const std::shared_ptr<FolderItem>& chosen) {
  if (const std::shared_ptr<FolderItem> f = WithDocumentExtension(chosen)) SaveMetafile(f);
}

void MW::SaveMetafile(const std::shared_ptr<FolderItem>& f) {
  const DocumentFile::Result result = DocumentFile::SaveMetafile(f);
  if (!result.Succeeded()) {
    // A picture that cannot be stored has its own message; every other failure is a write error.
    if (result.Reason == Annotate::StrFailedBin)
      MsgBox(result.Reason);
    else
      ShowFileError(ZizurBasic::WriteFileError, f);
    return;
  }
  ModMenuRecents::AddInRecents(f);
  App::Instance().WritePreferences();
  App::Instance().SomeThingHasChanged = false;
  UpdateMenus();
  SetTitle(App::Instance().AppFullName + " (" + Annotate::CurrentMetaFileName + ")");
}

void MW::OpenMetaFile(const std::shared_ptr<FolderItem>& f) {
  const CanvasState before{PictureLoaded, Cnvs.Visible(), Cnvs.Left(), Cnvs.Top(), Cnvs.Width(), Cnvs.Height(),
                           Cnvs.Backdrop()};
  // Reading fits the document's picture, if it has one; until then there is none.
  PictureLoaded = false;
  const DocumentFile::Result result = DocumentFile::OpenMetaFile(f);
  if (!result.Succeeded()) {
    PictureLoaded = before.PictureLoaded;
    Cnvs.SetVisible(before.Visible);
    Cnvs.SetLeft(before.Left);
    Cnvs.SetTop(before.Top);
    Cnvs.SetWidth(before.Width);
    Cnvs.SetHeight(before.Height);
    Cnvs.SetBackdrop(before.Backdrop);
    if (before.Backdrop) {
      CLS();
      RefreshDrawing();
    }
    ReportOpenFailure(result, f);
    return;
  }
  ModMenuRecents::AddInRecents(f);
  App::Instance().WritePreferences();
  SetTitle(App::Instance().AppFullName + " (" + Annotate::CurrentMetaFileName + ")");
  App::Instance().SomeThingHasChanged = false;
  if (!PictureLoaded) Cnvs.SetVisible(false);
  UpdateMenus();
}

void MW::ReportOpenFailure(const DocumentFile::Result& result, const std::shared_ptr<FolderItem>& f) {
  switch (result.outcome) {
    case DocumentFile::Outcome::TooOld:
    case DocumentFile::Outcome::TooNew:
      MsgBox(result.Reason);
      break;
    case DocumentFile::Outcome::Failed:
      ShowFileError(ZizurBasic::ReadFileError, f);
      break;
    case DocumentFile::Outcome::Abandoned:
    case DocumentFile::Outcome::Done:
      break;
  }
}

void MW::Event_DropObject(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::shared_ptr<FolderItem> f = GetFolderItem(paths.front());
  if (!f) return;
  std::string name;
  std::string parent;
  if (!TextEquals("." + ZizurBasic::GetExtension(f->AbsolutePath(), name, parent), Annotate::PlumaroExtension)) return;
  Cnvs0.SetVisible(false);
  if (App::Instance().CanWeGo()) OpenMetaFile(f);
}
