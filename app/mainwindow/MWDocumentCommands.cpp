// The commands that replace, read and write the open document: New, Open, a dropped document,
// Save and Save As. The file work itself is DocumentFile's; here are the dialogs, the messages,
// and what the window shows afterwards (title, canvas, toolbar and menus).

#include "MW.h"

#include <algorithm>
#include <utility>

#include "Annotate.h"
#include "AnnotedType.h"
#include "App.h"
#include "ChosenFileName.h"
#include "DocumentDrawing.h"
#include "DocumentFile.h"
#include "FileError.h"
#include "FolderItem.h"
#include "ModMenuRecents.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "SaveAsDialog.h"
#include "Screen.h"
#include "StringFunctions.h"
#include "SystemFunctions.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TPt.h"
#include "WLayers.h"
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

// The largest canvas the document may be drawn on: its picture as fitted now, or later in a
// window as large as a screen.
std::pair<int32_t, int32_t> LargestCanvas(int32_t width, int32_t height) {
  for (int32_t i = 0; i < Screen::Count(); ++i) {
    const Screen screen(i);
    width = std::max(width, screen.Width);
    height = std::max(height, screen.Height);
  }
  return {width, height};
}
}  // namespace

void MW::DoNew() {
  if (!App::Instance().CanWeGo()) return;
  Annotate::IndicatorsOverLay.clear();
  Annotate::NbrIndicatorsOverLay = 0;
  Annotate::Annoted = NewDocument(this);
  Annotate::CurrentLayer = 0;
  App::Instance().SomeThingHasChanged = false;
  BgkColor = Color::FromHex(0xFFFFFF);
  BgkTransparentOn = false;
  SetBGKColor();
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
  ShowDocument();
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
  // The document extension lets the document be opened and dropped again.
  if (const std::shared_ptr<FolderItem> f = WithExtension(chosen, {Annotate::PlumaroExtension})) SaveMetafile(f);
}

void MW::SaveMetafile(const std::shared_ptr<FolderItem>& f) {
  const DocumentFile::Result result = DocumentFile::SaveMetafile(f);
  // A save that a request to quit broke off is dropped without a word, the old file and the
  // changes kept: the user asked to quit, and the quit's own question follows.
  if (result.outcome == DocumentFile::Outcome::Abandoned) return;
  if (!result.Succeeded()) {
    // A picture that cannot be stored, or whose file changed, has its own message; every other
    // failure is a write error.
    if (result.outcome == DocumentFile::Outcome::PictureChanged || result.Reason == Annotate::StrFailedBin)
      MsgBox(result.Reason);
    else
      ShowFileError(result.ErrorCode == FileError::OutOfMemory ? ZizurBasic::StrNotEnoughMemory : ZizurBasic::WriteFileError, f);
    return;
  }
  ModMenuRecents::AddInRecents(f);
  App::Instance().WritePreferences();
  App::Instance().SomeThingHasChanged = false;
  UpdateMenus();
  SetTitle(App::Instance().AppFullName + " (" + Annotate::CurrentMetaFileName + ")");
}

// The document is read whole, its overlays made within the budget of rendered forms, and
// committed before anything is shown: a failed or refused open has changed nothing, on
// screen or in the shared state.
void MW::OpenMetaFile(const std::shared_ptr<FolderItem>& f) {
  std::vector<std::shared_ptr<TIndicatorsOverLay>> overlays;
  const DocumentFile::Result result =
      DocumentFile::OpenMetaFile(f, [this, &overlays](TAnnoted& doc, const std::shared_ptr<Picture>& picture) {
        // A photograph is decoded at the size it will be shown while the overlays are made. One
        // whose data does not decode refuses the document, as a picture block that does not read.
        const auto [w, h] = picture ? FittedSize(*picture) : std::pair<int32_t, int32_t>{};
        if (picture) picture->DecodeAheadAt(w, h);
        overlays = DocumentDrawing::MakeOverlays(doc);
        // A document whose every redraw would keep the program busy is refused as damaged.
        const auto [canvasWidth, canvasHeight] = LargestCanvas(w, h);
        if (DocumentDrawing::DrawnPixelsAtMost(doc, overlays, canvasWidth, canvasHeight) > DocumentDrawing::kMostDrawnPixels)
          throw IOException(Annotate::StrErrorReadingBin);
        DocumentDrawing::RenderFirstShown(doc, overlays, w, h);
        if (picture && !picture->DecodesAt(w, h)) throw IOException(Annotate::StrErrorReadingBin);
      });
  if (!result.Succeeded()) {
    ReportOpenFailure(result, f);
    return;
  }
  Annotate::IndicatorsOverLay = std::move(overlays);
  Annotate::NbrIndicatorsOverLay = static_cast<int32_t>(Annotate::IndicatorsOverLay.size());
  ModMenuRecents::AddInRecents(f);
  App::Instance().WritePreferences();
  SetTitle(App::Instance().AppFullName + " (" + Annotate::CurrentMetaFileName + ")");
  App::Instance().SomeThingHasChanged = false;
  WLayers::Instance().Hide();
  KeepPointsAsRead();
  ShowDocumentOfFile(f);
}

void MW::ReportOpenFailure(const DocumentFile::Result& result, const std::shared_ptr<FolderItem>& f) {
  switch (result.outcome) {
    case DocumentFile::Outcome::TooOld:
    case DocumentFile::Outcome::TooNew:
    case DocumentFile::Outcome::NotADocument:
    case DocumentFile::Outcome::PictureChanged:
      MsgBox(result.Reason);
      break;
    case DocumentFile::Outcome::Failed:
      // A document, or its picture, beyond what the program lets a document take in memory.
      ShowFileError(result.ErrorCode == FileError::OutOfMemory ? ZizurBasic::StrNotEnoughMemory : ZizurBasic::ReadFileError, f);
      break;
    case DocumentFile::Outcome::Abandoned:
    case DocumentFile::Outcome::Done:
      break;
  }
}

void MW::Event_DropObject(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::shared_ptr<FolderItem> f = GetFolderItem(paths.front());
  if (!f || !AnnotedType::IsDocumentFile(f->AbsolutePath())) return;
  Cnvs0.SetVisible(false);
  if (App::Instance().CanWeGo()) OpenMetaFile(f);
}
