// The canvas's context menu, built from the end point under the mouse, and the commands of
// the document's own annotation clipboard: copy, cut, delete and paste.

#include "MW.h"

#include "Annotate.h"
#include "DocumentDrawing.h"
#include "DocumentEdits.h"
#include "MenuItem.h"
#include "NumberText.h"
#include "RuntimeException.h"
#include "TAnnoted.h"
#include "TIndicatorsOverLay.h"
#include "TPt.h"

namespace {
// A contextual item's name is its command's tag.
const std::string kNewTag = "newannotation";
const std::string kDeleteTag = "deleteannotation";
const std::string kModifyTag = "modifyannotation";
const std::string kCutTag = "cutannotation";
const std::string kCopyTag = "copyannotation";
const std::string kPasteTag = "pasteannotation";

void AppendItem(MenuItem& base, const std::string& caption, const std::string& tag) {
  auto item = std::make_shared<MenuItem>(caption);
  item->Name = tag;
  base.Append(item);
}
}  // namespace

bool MW::Event_ConstructContextualMenu(MenuItem& base, int32_t x, int32_t y) {
  if (!PictureLoaded) return false;
  // The menu acts on what is under the pointer at the click, whatever the moves before it
  // marked; the click is also where new and pasted annotations go.
  Event_MouseMove(x, y);
  AppendItem(base, Annotate::StrWAnnotation, kNewTag);
  menuAnnotation_.reset();
  if (EndPointIsLive()) {
    menuAnnotation_ = IndexK;
    menuDocument_ = endPointDocument_;
    const std::string number = Str(IndexK);
    AppendItem(base, Annotate::StrDeleteAnnotation + number, kDeleteTag);
    AppendItem(base, Annotate::StrModifAnnotation + number, kModifyTag);
    AppendItem(base, Annotate::StrCutAnnotation + number, kCutTag);
    AppendItem(base, Annotate::StrCopyAnnotation + number, kCopyTag);
  }
  if (Annotate::Annoted && Annotate::Annoted->ClipboardNotEmpty)
    AppendItem(base, Annotate::StrPasteAnnotation, kPasteTag);
  return false;
}

bool MW::Event_ContextualMenuAction(MenuItem& hitItem) {
  RunContextCommand(hitItem.Name);
  return false;
}

void MW::RunContextCommand(const std::string& tag) {
  if (tag == kNewTag) {
    DoNewAnnotation();
  } else if (tag == kPasteTag) {
    DoPasteAnnotation();
  } else if (menuAnnotation_ && IsLiveAnnotation(menuDocument_, *menuAnnotation_)) {
    // The others act on the annotation the menu was made for, which must still be there. The
    // mark may be gone by now: a menu closing over the canvas tells it the pointer left.
    const int32_t k = *menuAnnotation_;
    if (tag == kModifyTag) DoModifyAnnotaion(k);
    else if (tag == kCopyTag) DoCopyAnnotation(k);
    else if (tag == kCutTag) DoCutAnnotation(k);
    else if (tag == kDeleteTag) DoDeleteAnnotation(k);
  }
}

void MW::DoCopyAnnotation(int32_t i) {
  DocumentEdits::CopyAnnotation(Deref(Annotate::Annoted), i);
  RefreshDrawing();
}

void MW::DoCutAnnotation(int32_t i) {
  DoCopyAnnotation(i);
  DoDeleteAnnotation(i);
}

void MW::DoDeleteAnnotation(int32_t k) {
  if (DocumentEdits::DeleteAnnotation(Deref(Annotate::Annoted), k)) {
    auto& overlays = Annotate::IndicatorsOverLay;
    if (k < static_cast<int32_t>(overlays.size()) && overlays[static_cast<size_t>(k)])
      overlays[static_cast<size_t>(k)]->Exist = false;
    ForgetEndPoint();
  }
  RefreshDrawing();
}

void MW::DoPasteAnnotation() {
  TAnnoted& doc = Deref(Annotate::Annoted);
  const int32_t k = DocumentEdits::PasteAnnotation(doc, Annotate::CurrentLayer, Deref(MouseDownPosInCnvs));
  const TMessage& pasted = *doc.Messages[static_cast<size_t>(k)];
  DocumentDrawing::UpdateOverlay(k, DocumentDrawing::ComposeLook(doc, pasted), pasted);
  RefreshDrawing();
}
